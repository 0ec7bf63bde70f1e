#pragma once

class QLineEdit;

namespace flickvane {

class ConfigStore;
class Tsettings_form;

// Adds the "External player :" row (`player_command_edit`) to the settings
// dialog under its framed rows, growing the frame and the dialog by one row
// and moving what stands below down. The text is the command "Open in
// external player" runs, e.g. "mpv" or "vlc --fullscreen"; empty means the
// desktop's default. Each change is written to config at once, as the
// dialog's other controls do. config may be null (the hidden instance).
QLineEdit* AddPlayerCommandRow(Tsettings_form& dialog, ConfigStore* config);

}  // namespace flickvane
