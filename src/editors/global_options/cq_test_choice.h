#pragma once
// The "CQ TEST"-detection row: ON or DEFAULT goes OFF at once; from OFF the
// user chooses the start and the end of the CQ call.
#include "config/global_options.h"
#include "tui/list_screen.h"

namespace keytune {

ListStep choose_cq_test(GlobalOptions& options);

}  // namespace keytune
