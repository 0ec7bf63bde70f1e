/*
 * Flickvane's player, streams: an HLS playlist that the engine does not play
 * by itself goes through hls.js (hls.min.js, installed beside this script).
 * jwplayer.js loads this file only for a playlist, so other videos never load
 * the library. See docs/player.md.
 */
(function (global) {
  'use strict';

  var MESSAGE_NO_LIBRARY = 'This stream cannot be played here: the player file hls.min.js is missing. ' +
    'Reinstall Flickvane, or try another mirror.';
  var MESSAGE_NO_SUPPORT = 'This stream cannot be played here: this browser engine cannot play HLS streams. ' +
    'Try another mirror.';
  var HLS_LIBRARY = 'hls.min.js';
  var HLS_MIME = 'application/vnd.apple.mpegurl';

  // How a playlist plays: 'native' when the engine plays HLS itself, 'hls.js'
  // when the library (Hls, undefined when not loaded) can, 'no library' when
  // it is missing, 'unsupported' when the engine lacks what it needs.
  function playlistRoute(video, Hls) {
    if (video && typeof video.canPlayType === 'function' && video.canPlayType(HLS_MIME) !== '') return 'native';
    if (!Hls || typeof Hls.isSupported !== 'function') return 'no library';
    return Hls.isSupported() ? 'hls.js' : 'unsupported';
  }

  function loadLibrary(folder, done) {
    if (global.Hls) return done(global.Hls);
    var script = document.createElement('script');
    script.src = folder + HLS_LIBRARY;
    script.onload = function () { done(global.Hls); };
    script.onerror = function () { done(undefined); };
    (document.head || document.documentElement).appendChild(script);
  }

  // One Hls per video, gone with the page. A fatal media error gets one
  // recovery; any other fatal error is reported like a video that cannot play.
  function attachHls(Hls, video, file, failed) {
    var hls = new Hls();
    var recovered = false;
    hls.on(Hls.Events.ERROR, function (event, data) {
      if (!data || !data.fatal) return;
      if (data.type === Hls.ErrorTypes.MEDIA_ERROR && !recovered) {
        recovered = true;
        hls.recoverMediaError();
        return;
      }
      hls.destroy();
      failed(null);
    });
    global.addEventListener('pagehide', function () { hls.destroy(); });
    hls.loadSource(file);
    hls.attachMedia(video);
    return hls;
  }

  // Gives video the playlist file: natively, else through hls.js from
  // folder. ready() once the video has its source; failed(message) when it
  // cannot have one (message null: the player's own "cannot be played").
  function playPlaylist(video, file, folder, ready, failed) {
    var route = playlistRoute(video, global.Hls);
    if (route === 'native') {
      video.src = file;
      return ready();
    }
    loadLibrary(folder, function (Hls) {
      route = playlistRoute(video, Hls);
      if (route === 'no library') return failed(MESSAGE_NO_LIBRARY);
      if (route === 'unsupported') return failed(MESSAGE_NO_SUPPORT);
      if (route === 'native') video.src = file;
      else attachHls(Hls, video, file, failed);
      ready();
    });
  }

  global.flickvaneStreams = { playlistRoute: playlistRoute, playPlaylist: playPlaylist };
})(window);
