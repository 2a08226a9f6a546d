#pragma once
// The small types that name things about a table without needing the table
// class: its declared indexes, the state of its current record, the kind of
// tree its codes build, and who is asked when a post meets a record another
// session changed. Rules and windows that only speak of these include this
// header, not data/custom_table.h, and are not rebuilt when the class grows.
#include <functional>
#include <string>
#include <string_view>

#include "data/table_types.h"

namespace kelm {

// A declared index: "PRIMARY" or a secondary one, over field names separated by ";".
struct TpIndexDef {
  std::string Name;
  std::string Fields;
  TIndexOptions Options;
};

// The state of an instance's current record.
enum class TableState { Inactive, Browse, Edit, Insert };

// How the codes of a tree table are built: a directory names a child after
// its father and "." ("A.1" under "A"); a chart begins a child with its
// father's code ("11" under "1").
enum TTreeType { TreeTypeNone, TreeTypeDirectory, TreeTypeChart };

// Called when a post meets a record changed by another session; may ask the
// operator. Sets `retry` to post again.
using TTableRecordLockHandler = std::function<void(std::string_view operatorInfo, std::string_view description,
                                                   std::string_view objectName, bool& retry)>;

}  // namespace kelm
