#pragma once
// Horizontal alignment of a text in a cell or a control. No Qt: rules that
// decide it are tested without widgets.
namespace kelm {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace kelm
