#pragma once
// The global options record: the whole of USERCFG.TGM (645 bytes) and the
// program-specific overrides at the end of every contest-program record.
#include <cstddef>
#include <cstdint>

#include "config/cw_settings.h"
#include "config/little_endian.h"

namespace keytune {

struct PortConnection {
  le_i16 port_kind;       // 0 not connected, 1 LPT, 2 (or any other) COM
  le_u16 port_number;     // 0..3 for LPT1..4 or COM1..4
  std::uint8_t pin;       // bit of the signal in the port's status register
  std::uint8_t polarity;  // 0: on when the signal reads 0
};

struct GlobalOptions {
  le_i16 monitor_type;
  char callsign[16];
  PortConnection keyer_connection;
  PortConnection disable_connection;
  char exchange_after_599[8];
  le_i16 detect_599;
  le_i16 detect_tu;
  le_i16 detect_tu_call;
  le_i16 detect_cq_test;
  le_u16 cq_test_parts;  // end * 4 + start
  le_i16 x_as_tu;
  le_i16 hnn_as_599;
  le_i16 error_actions[3];
  le_i16 init_delay;  // PC timer ticks
  le_i16 default_cw_speed;
  le_u16 init_key;
  le_u16 disable_key;
  std::int8_t wait_after_599;  // dits
  CwSettings cw_settings;
};

static_assert(sizeof(PortConnection) == 6);
static_assert(sizeof(GlobalOptions) == 645);
static_assert(offsetof(GlobalOptions, callsign) == 0x002);
static_assert(offsetof(GlobalOptions, keyer_connection) == 0x012);
static_assert(offsetof(GlobalOptions, disable_connection) == 0x018);
static_assert(offsetof(GlobalOptions, exchange_after_599) == 0x01E);
static_assert(offsetof(GlobalOptions, detect_599) == 0x026);
static_assert(offsetof(GlobalOptions, detect_tu) == 0x028);
static_assert(offsetof(GlobalOptions, detect_tu_call) == 0x02A);
static_assert(offsetof(GlobalOptions, detect_cq_test) == 0x02C);
static_assert(offsetof(GlobalOptions, cq_test_parts) == 0x02E);
static_assert(offsetof(GlobalOptions, x_as_tu) == 0x030);
static_assert(offsetof(GlobalOptions, hnn_as_599) == 0x032);
static_assert(offsetof(GlobalOptions, error_actions) == 0x034);
static_assert(offsetof(GlobalOptions, init_delay) == 0x03A);
static_assert(offsetof(GlobalOptions, default_cw_speed) == 0x03C);
static_assert(offsetof(GlobalOptions, init_key) == 0x03E);
static_assert(offsetof(GlobalOptions, disable_key) == 0x040);
static_assert(offsetof(GlobalOptions, wait_after_599) == 0x042);
static_assert(offsetof(GlobalOptions, cw_settings) == 0x043);

// DEFAULT markers: in a program-specific image, take the option from USERCFG.TGM.
inline constexpr std::int16_t DEFAULT_NUMBER = -1;
inline constexpr std::uint16_t DEFAULT_KEY = 0xFFFF;
inline constexpr std::int8_t DEFAULT_BYTE = -1;
inline constexpr std::int16_t DEFAULT_PORT_KIND = -1;

extern const GlobalOptions DEFAULT_GLOBAL_OPTIONS;

}  // namespace keytune
