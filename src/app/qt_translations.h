#pragma once
// Qt's own texts in Russian: the buttons of the message boxes (Yes, No, Cancel ...) and the
// file, colour and font dialogs speak the language of the rest of the program.

#include <QTranslator>
#include <memory>

// Loads Qt's Russian catalogue from the folder where the system keeps Qt's translations and
// installs it in the running application; removed again when the result is destroyed. None when
// the catalogue is not there (the texts then stay Qt's English ones).
std::unique_ptr<QTranslator> InstallQtRussianTranslations();
