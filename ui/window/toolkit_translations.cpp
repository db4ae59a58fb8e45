/*
 * Adds the toolkit's message catalogue for the default locale to the running application, which
 * must already exist.
 */
#include "ui/window/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace gpa {

void InstallToolkitTranslations() {
  const QLocale locale;
  if (locale.language() == QLocale::C || locale.language() == QLocale::English) return;
  // The application is the parent because installTranslator does not take ownership.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace gpa
