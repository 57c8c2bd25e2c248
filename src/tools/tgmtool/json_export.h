#pragma once
// A record as JSON: every field by its name, in the words of
// record_fields.h, and under "unused_bytes" the bytes that carry no
// meaning, wherever they are not what import would write anyway, so that
// import gives back the record byte for byte.
#include "tools/tgmtool/json_lines.h"
#include "tools/tgmtool/option_file.h"

namespace keytune::tgmtool {

Json record_to_json(const OptionRecord& record);

}  // namespace keytune::tgmtool
