#pragma once

#include <optional>
#include <qcoro/qcorotask.h>

#include "platform/cancel_token.h"

class QComboBox;

namespace flickvane {

class MainWindow;

// Plays the mirror chosen in combo: the show group's links go through the
// series index site's gateway (withGateway), the file host's address is
// resolved into the video file and the TV player page shows it. A user's
// choice (no episodeLoad) asks first while a video plays and is the newest
// display load; mirror 1, started by an episode's mirror list, runs under
// that episode's load and asks nothing.
QCoro::Task<> PlaySelectedMirror(MainWindow& w, QComboBox* combo, bool withGateway,
                                 std::optional<CancelToken> episodeLoad);

}  // namespace flickvane
