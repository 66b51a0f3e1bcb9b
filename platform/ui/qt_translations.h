#pragma once
// Qt's own texts (the file and font choosers, standard buttons, context
// menus of edits) in Japanese, as the program's own texts are.

class QCoreApplication;

// Whether Qt's Japanese translations were found and installed; without them
// Qt's texts stay in English.
bool InstallQtTranslations(QCoreApplication& app);
