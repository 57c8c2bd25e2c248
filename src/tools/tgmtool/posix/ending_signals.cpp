/*
 * On the usual ending signals, removes an unfinished save, then ends by the signal's default
 * action.
 */
#include "tools/tgmtool/ending_signals.h"

#include <csignal>

#include "platform/posix/temporary_file.h"

namespace keytune::tgmtool {
namespace {

void end_without_the_hidden_file(int signal_number) {
  remove_unfinished_save();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

}  // namespace

void remove_hidden_file_on_ending_signals() {
  struct sigaction action {};
  action.sa_handler = end_without_the_hidden_file;
  // Every signal is blocked during the handler, so none interrupts the removal.
  sigfillset(&action.sa_mask);
  for (const int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) {
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace keytune::tgmtool
