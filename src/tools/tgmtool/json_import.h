#pragma once
// The record a JSON document describes, read strictly: every field must be
// there, in the words of record_fields.h, and nothing else; a value must
// fit its field.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/tgmtool/json_lines.h"
#include "tools/tgmtool/option_file.h"

namespace keytune::tgmtool {

struct ByteRegion {
  std::size_t offset;
  std::size_t size;
};

struct ImportedFields {
  OptionRecord record;        // zero wherever no field wrote
  std::vector<bool> written;  // by byte: a field's value wrote it
  // By field: the bytes around a value that carry no meaning, as
  // "unused_bytes" names them.
  std::map<std::string, ByteRegion> unused_regions;
};

// The record that the fields alone give; "unused_bytes" is not read.
ImportedFields import_fields(const LinedJson& json);

// The whole record: the fields, and "unused_bytes" in the bytes that no
// field wrote.
OptionRecord record_from_json(const LinedJson& json);

}  // namespace keytune::tgmtool
