// The main window's own components with the settings the window gives them.
#include <QPointer>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "components/translate.h"

namespace flickvane {

void TMovie_Main::CreateOwnComponents() {
  // Message translation: Translate points it at the language file each time.
  Lang_ini = std::make_unique<TLumavex_IniCtrl>();
  Lang_ini->SetIniFile(".INI");
  Lang_ini->SetIniPrefix(TPathPrefix::ppFixed);
  Lang_ini->SetTarget(TLumavexIniTarget::itIniFile);
  // Resolves to "Favorites.lvq" in the program folder; nothing reads it yet.
  fav_inifile = std::make_unique<TLumavex_IniCtrl>();
  fav_inifile->SetIniFile(".\\Favorites.lvq");
  fav_inifile->SetIniPrefix(TPathPrefix::ppProgram);
  fav_inifile->SetTarget(TLumavexIniTarget::itIniFile);

  // The window geometry: HKEY_CURRENT_USER\Software\Flickvane\VideoWindow.
  Lumavex_DataStore1 = std::make_unique<TLumavex_DataSave>();
  Lumavex_DataStore1->DataStore.Section = "VideoWindow";
  Lumavex_DataStore1->DataStore.Registry.SetPath("\\Software\\Flickvane");
  Lumavex_DataStore1->DataStore.Inifile.IniFilename = "MyFile.ini";

  SetComponentErrorHandler(
      [](const std::string& message) { FlickvaneApplication::ReportError(QString::fromStdString(message)); });
  FormWindowBridge = std::make_unique<QtFormWindow>(this, "Movie_Main");
  Lumavex_AppSettings1 = std::make_unique<TLumavex_AppSettings>(FormWindowBridge.get());
  TLumavex_FormStore& formStore = Lumavex_AppSettings1->FormStore();
  formStore.StoreKey = "VideoWindow";
  // The switches before the store, as loading the form's settings sets
  // them: no save happens before the restore.
  formStore.SetSize(true);
  formStore.SetLocation(true);
  formStore.SetState(true);
  formStore.SetVisible(true);
  formStore.SetStore(Lumavex_DataStore1.get());
  Lumavex_AppSettings1->OnSysMinimize = [this](TLumavex_AppSettings*) { Lumavex_AppSettings1SysMinimize(); };

  QPointer<TMovie_Main> self(this);
  SetTranslator([self](const std::string& text) {
    if (!self || !self->Lang_ini) return text;
    return TranslateWithLanguageFile(*self->Lang_ini, self->state.LanguageName, text);
  });

  Lumavex_AppSettings1->Loaded();
}

}  // namespace flickvane
