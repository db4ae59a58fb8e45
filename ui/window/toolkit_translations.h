#pragma once

namespace gpa {

// Loads Qt's own translations (qtbase_*.qm of the Debian package
// qt6-translations-l10n) for the user's language, so that the toolkit's
// buttons ("OK" of the plain message box) read in it. Nothing is loaded for
// English or the C locale; a missing file leaves the toolkit's English.
void InstallToolkitTranslations();

}  // namespace gpa
