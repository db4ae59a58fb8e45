#pragma once

namespace gpa::flat {

class TFlatEdit;

// Registers, once, how assistive technology sees a flat edit: Qt's editable
// text, plus a press action where the field's clicks are listened to, which
// runs the same handler as a click.
void InstallTFlatEditAccessible(TFlatEdit* edit);

}  // namespace gpa::flat
