// The global options as the editor stores them, in USERCFG.TGM and in the
// program-specific options of a contest program.
#include <optional>
#include <string>

#include "config/option_values.h"
#include "config/record_image.h"
#include "tools/tgmtool/findings.h"

namespace keytune::tgmtool {
namespace {

template <std::size_t Size>
void add_text_findings(const char (&field)[Size], const std::string& name, FindingList& list) {
  // A text as long as the whole field has no NUL left in it. For example, an 11-byte field reports
  // "longer than 10 characters". It returns early so that such a field gets one finding, not two.
  const std::string text(field_text(field));
  if (text.size() == Size) {
    list.add(field, name, '"' + text + '"',
             "longer than " + std::to_string(Size - 1) + " characters: the text has no end in its field");
    return;
  }
  // Only the ASCII letters a-z count as lower case here.
  if (text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
    list.add(field, name, '"' + text + '"', "lower-case letters; the editor stores upper case");
  }
}

void add_connection_findings(const PortConnection& connection, bool program_specific, const std::string& name,
                             FindingList& list) {
  // DEFAULT_PORT_KIND passes only in program-specific options. In USERCFG.TGM it is reported like
  // any other kind outside 0..2.
  const std::optional<long> marker = program_specific ? std::optional<long>(DEFAULT_PORT_KIND) : std::nullopt;
  const int kind = connection.port_kind;
  list.outside(&connection.port_kind, name + ".port_kind", kind, PORT_NOT_CONNECTED, PORT_COM, marker,
               "no port kind: 0 not connected, 1 LPT, 2 COM");
  // For not connected, DEFAULT or an unknown kind, the port number, pin and polarity describe no
  // port, so they are not checked.
  if (kind != PORT_LPT && kind != PORT_COM) return;
  // No marker is passed, so DEFAULT is refused for the port number even in program-specific
  // options.
  list.outside(
      &connection.port_number, name + ".port_number", connection.port_number, 0, PORTS_PER_KIND - 1, std::nullopt,
      kind == PORT_LPT ? "no printer port: 0-3 stand for LPT1-LPT4" : "no serial port: 0-3 stand for COM1-COM4");
  if (kind == PORT_LPT) {
    list.outside(&connection.pin, name + ".pin", connection.pin, LPT_PINS.lowest, LPT_PINS.highest, std::nullopt,
                 "no input signal of the printer port: 3-7 (ERROR, SLCT, PAPER, ACK, BUSY)");
  } else {
    list.outside(&connection.pin, name + ".pin", connection.pin, COM_PINS.lowest, COM_PINS.highest, std::nullopt,
                 "no input signal of the serial port: 4-7 (CTS, DSR, RI, DCD)");
  }
  list.outside(&connection.polarity, name + ".polarity", connection.polarity, 0, 1, std::nullopt,
               "no polarity: 0 (0=ON) or 1 (1=ON)");
}

// The stored parts matter only when detect_cq_test shows them. Otherwise any value passes.
void add_cq_findings(const GlobalOptions& options, const std::string& prefix, FindingList& list) {
  if (options.detect_cq_test != CQ_PARTS_SHOWN) return;
  const std::uint16_t parts = options.cq_test_parts;
  // The value is known only if splitting it and joining the parts again gives back the same
  // number, so no stray bits are left, and both parts are below CQ_PART_CHOICES. For example, 9
  // splits as end 2 and start 1 under the end x 4 + start rule.
  const bool known = cq_parts(cq_start(parts), cq_end(parts)) == parts && cq_start(parts) < CQ_PART_CHOICES &&
                     cq_end(parts) < CQ_PART_CHOICES;
  if (!known) {
    list.add(&options.cq_test_parts, prefix + "cq_test_parts", std::to_string(parts),
             "no start (0-2) and end (0-2) of the CQ, stored as end x 4 + start");
  }
}

}  // namespace

void add_global_findings(const GlobalOptions& o, bool program_specific, const std::string& prefix, FindingList& list) {
  // DEFAULT_NUMBER is accepted only in a contest program's options. For USERCFG.TGM there is no
  // marker, and every value must lie in range.
  const std::optional<long> marker = program_specific ? std::optional<long>(DEFAULT_NUMBER) : std::nullopt;
  const auto on_off = [&](const le_i16& field, const char* name) {
    list.outside(&field, prefix + name, field, 0, 1, marker, "not OFF (0) or ON (1)");
  };
  const auto no_yes = [&](const le_i16& field, const char* name) {
    list.outside(&field, prefix + name, field, 0, 1, marker, "not NO (0) or YES (1)");
  };
  const auto key = [&](const le_u16& field, const char* name) {
    // In program options DEFAULT_KEY ends the check. In USERCFG.TGM it gets this single finding
    // and never reaches list.key, so it is not also reported as a key without a name.
    if (field == DEFAULT_KEY) {
      if (!program_specific) {
        list.add(&field, prefix + name, hex_word(field), "the DEFAULT marker, which means nothing in USERCFG.TGM");
      }
      return;
    }
    // These keys may not hold the exchange after 599, so after599_allowed is false.
    list.key(&field, prefix + name, field, false);
  };

  list.outside(&o.monitor_type, prefix + "monitor_type", o.monitor_type, 0, 1, marker, "not MONO (0) or COLOR (1)");
  add_text_findings(o.callsign, prefix + "callsign", list);
  add_connection_findings(o.keyer_connection, program_specific, prefix + "keyer_connection", list);
  add_connection_findings(o.disable_connection, program_specific, prefix + "disable_connection", list);
  add_text_findings(o.exchange_after_599, prefix + "exchange_after_599", list);
  on_off(o.detect_599, "detect_599");
  on_off(o.detect_tu, "detect_tu");
  on_off(o.detect_tu_call, "detect_tu_call");
  on_off(o.detect_cq_test, "detect_cq_test");
  add_cq_findings(o, prefix, list);
  no_yes(o.x_as_tu, "x_as_tu");
  no_yes(o.hnn_as_599, "hnn_as_599");
  // The loop covers the three error actions one by one.
  for (int i = 0; i < 3; ++i) {
    list.outside(&o.error_actions[i], prefix + "error_actions[" + std::to_string(i) + "]", o.error_actions[i],
                 ERROR_ACTIONS.lowest, ERROR_ACTIONS.highest, marker,
                 "not None (0), Clear call (1) or Reset variables (2)");
  }
  list.outside(&o.init_delay, prefix + "init_delay", o.init_delay, INIT_DELAY_TICKS.lowest, INIT_DELAY_TICKS.highest,
               marker, "outside the 1-182 ticks (50-10000 ms) the editor takes");
  list.outside(&o.default_cw_speed, prefix + "default_cw_speed", o.default_cw_speed, CW_SPEED_WPM.lowest,
               CW_SPEED_WPM.highest, marker, "outside the 12-50 wpm the editor takes");
  key(o.init_key, "init_key");
  key(o.disable_key, "disable_key");
  list.outside(&o.wait_after_599, prefix + "wait_after_599", o.wait_after_599, WAIT_AFTER_599_DITS.lowest,
               WAIT_AFTER_599_DITS.highest, marker, "outside the 0-32 dits the editor takes");
  // This switch exists only in program-specific records. It gets no marker because it is itself
  // the choice between the program's own settings and DEFAULT.
  if (program_specific) {
    list.outside(&o.cw_settings.cw_settings_default, prefix + "cw_settings.cw_settings_default",
                 o.cw_settings.cw_settings_default, 0, 1, std::nullopt, "not the program's own (0) or DEFAULT (1)");
  }
  // DEFAULT settings of a program are only a copy of the global ones.
  if (!program_specific || o.cw_settings.cw_settings_default == 0) {
    // A switch of 1, or an invalid value such as 2 that was already reported above, skips the CW
    // settings. USERCFG.TGM always has them checked.
    add_cw_findings(o.cw_settings, prefix + "cw_settings.", list);
  }
}

// USERCFG.TGM is checked with an empty prefix and program_specific false, so field names carry no
// prefix and no DEFAULT marker is accepted.
std::vector<Finding> record_findings(const GlobalOptions& options) {
  FindingList list(options);
  add_global_findings(options, false, "", list);
  return list.findings;
}

}  // namespace keytune::tgmtool
