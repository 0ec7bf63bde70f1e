// The main window's own components with the settings the window gives them.
#include <QPointer>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "components/translate.h"

namespace flickvane {

void MainWindow::CreateOwnComponents() {
  // Message translation: Translate points it at the language file each time.
  languageIni = std::make_unique<TLumavex_IniCtrl>();
  languageIni->SetIniFile(".INI");
  languageIni->SetIniPrefix(TPathPrefix::ppFixed);
  languageIni->SetTarget(TLumavexIniTarget::itIniFile);
  // Resolves to "Favorites.lvq" in the program folder; nothing reads it yet.
  favouritesIni = std::make_unique<TLumavex_IniCtrl>();
  favouritesIni->SetIniFile(".\\Favorites.lvq");
  favouritesIni->SetIniPrefix(TPathPrefix::ppProgram);
  favouritesIni->SetTarget(TLumavexIniTarget::itIniFile);

  // The window geometry: HKEY_CURRENT_USER\Software\Flickvane\VideoWindow.
  dataStore = std::make_unique<TLumavex_DataSave>();
  dataStore->DataStore.Section = "VideoWindow";
  dataStore->DataStore.Registry.SetPath("\\Software\\Flickvane");
  dataStore->DataStore.Inifile.IniFilename = "MyFile.ini";

  SetComponentErrorHandler(
      [](const std::string& message) { FlickvaneApplication::ReportError(QString::fromStdString(message)); });
  formWindowBridge = std::make_unique<QtFormWindow>(this, "Movie_Main");
  appSettings = std::make_unique<TLumavex_AppSettings>(formWindowBridge.get());
  TLumavex_FormStore& formStore = appSettings->FormStore();
  formStore.StoreKey = "VideoWindow";
  // The switches before the store, as loading the form's settings sets
  // them: no save happens before the restore.
  formStore.SetSize(true);
  formStore.SetLocation(true);
  formStore.SetState(true);
  formStore.SetVisible(true);
  formStore.SetStore(dataStore.get());
  appSettings->OnSysMinimize = [this](TLumavex_AppSettings*) { UserMinimized(); };

  QPointer<MainWindow> self(this);
  SetTranslator([self](const std::string& text) {
    if (!self || !self->languageIni) return text;
    return TranslateWithLanguageFile(*self->languageIni, self->state.LanguageName, text);
  });

  appSettings->Loaded();
}

}  // namespace flickvane
