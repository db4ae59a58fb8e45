#pragma once

namespace gpa::flat {

// Registers, once, how assistive technology sees a flat drop-down list: named
// by its accessible name (Qt's own interface names an editable list by its
// text on Linux, which would call a credit box "3"), its text as its value,
// the list and then the text field as its children.
void InstallTFlatComboBoxAccessible();

}  // namespace gpa::flat
