/*
 * Loads a Qt base translation file and swaps it in for the one installed by the previous call,
 * which a static guarded pointer remembers.
 */
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace tandomo {

namespace {

QPointer<QTranslator>& Installed() {
  // Turns null by itself when the application, the translator's parent, deletes it.
  static QPointer<QTranslator> translator;
  return translator;
}

}  // namespace

bool ApplyQtTranslations(int languageIndex) {
  if (languageIndex != 0 && languageIndex != 1) return true;
  auto* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  auto* translator = new QTranslator(app);
  const bool loaded =
      translator->load(QStringLiteral("qtbase_") +
                           (languageIndex == 0 ? QStringLiteral("ru") : QStringLiteral("uk")),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // The old translator goes even when the load failed, so a failed switch does not keep the
  // previous language.
  if (QTranslator* old = Installed()) {
    QCoreApplication::removeTranslator(old);
    old->deleteLater();
  }
  Installed() = nullptr;
  if (!loaded) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  Installed() = translator;
  return true;
}

}  // namespace tandomo
