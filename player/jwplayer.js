/*
 * Flickvane's player: the jwplayer("container").setup({...}) call of a player
 * page, played by the browser's own HTML5 video element. Flash-only entries
 * of the set-up object are accepted and ignored. See docs/player.md.
 *
 * This file holds the player itself; its subtitles, keys, memory hand-over
 * and next-episode countdown live in jwplayer_*.js, which the build joins
 * after it into the one jwplayer.js a page loads (player/CMakeLists.txt).
 */
(function (global) {
  'use strict';

  var MESSAGE_CANNOT_PLAY = 'This video cannot be played.';
  var MESSAGE_NO_FILE = 'There is no video to play.';
  var MESSAGE_NO_STREAMS = 'This stream cannot be played here: the player file streams.js is missing. ' +
    'Reinstall Flickvane, or try another mirror.';

  // The folder this script came from: the files it loads lie beside it.
  var SCRIPT_FOLDER = (function () {
    var self = typeof document !== 'undefined' ? document.currentScript : null;
    return self && self.src ? self.src.replace(/[?#].*$/, '').replace(/[^\/]*$/, '') : '';
  })();

  function text(value) {
    return value === undefined || value === null ? '' : String(value);
  }

  var PLAYLIST_TYPES = ['hls', 'm3u8', 'application/vnd.apple.mpegurl', 'application/x-mpegurl',
    'audio/mpegurl', 'audio/x-mpegurl'];

  // An HLS playlist: the set-up names a playlist type, or the address's path
  // (before any query or fragment) ends in ".m3u8". Hosts put other files'
  // names in queries, so a query alone decides nothing.
  function isHlsPlaylist(address, type) {
    var kind = text(type).split(';')[0].replace(/^\s+|\s+$/g, '').toLowerCase();
    if (PLAYLIST_TYPES.indexOf(kind) >= 0) return true;
    return /\.m3u8$/i.test(text(address).split(/[?#]/)[0]);
  }

  // A playlist needs streams.js (and through it hls.js); everything else
  // plays natively at once. ready() once the video has its source.
  function attachSource(player, file, type, ready) {
    var video = player.video, wrapper = player.wrapper;
    if (!isHlsPlaylist(file, type)) {
      video.src = file;
      return ready();
    }
    var failed = function (message) {
      showMessage(wrapper, message || MESSAGE_CANNOT_PLAY);
      report('media-error');
    };
    var play = function () {
      global.flickvaneStreams.playPlaylist(video, file, SCRIPT_FOLDER, ready, failed);
    };
    if (global.flickvaneStreams) return play();
    var script = document.createElement('script');
    script.src = SCRIPT_FOLDER + 'streams.js';
    script.onload = function () { if (global.flickvaneStreams) play(); else failed(MESSAGE_NO_STREAMS); };
    script.onerror = function () { failed(MESSAGE_NO_STREAMS); };
    (document.head || document.documentElement).appendChild(script);
  }

  function isTrue(value) {
    return value === true || text(value).toLowerCase() === 'true';
  }

  // "100" = full volume; anything unreadable keeps the browser's default.
  function volumeOf(value) {
    var v = parseFloat(text(value));
    if (isNaN(v)) return null;
    return Math.max(0, Math.min(100, v)) / 100;
  }

  function showMessage(wrapper, message) {
    var note = wrapper.querySelector('.flickvane-player-message');
    if (!note) {
      note = document.createElement('div');
      note.className = 'flickvane-player-message';
      note.style.cssText = 'position:absolute;left:0;right:0;top:45%;text-align:center;color:#ffffff;' +
        'font:16px sans-serif;padding:0 16px';
      wrapper.appendChild(note);
    }
    note.textContent = message;
  }

  function toggleFullScreen(element) {
    var doc = document;
    if (doc.fullscreenElement || doc.webkitFullscreenElement) {
      (doc.exitFullscreen || doc.webkitExitFullscreen).call(doc);
    } else if (element.requestFullscreen) {
      element.requestFullscreen();
    } else if (element.webkitRequestFullscreen) {
      element.webkitRequestFullscreen();
    }
  }

  // What the window hands the page before its scripts run (see
  // BrowserControl::SetPlayerPreferences): the user's remembered volume,
  // mute and subtitle size, the code page for subtitles, and where this video
  // was left. A page shown without them plays as the page says.
  function preferences() {
    var p = global.flickvanePlayerPrefs;
    return p && typeof p === 'object' ? p : {};
  }

  // A line for the window: the volume, subtitle size or position chosen here,
  // and whether the video could load.
  function report(line) {
    if (typeof global.flickvaneReport === 'function') global.flickvaneReport(line);
  }

  var NOTE_MS = 1500;

  function Player(id) {
    this.id = id;
    this.video = null;
    this.wrapper = null;
    this.prefs = {};
    this.cues = [];  // {cue, start, end}: the file's times, before the delay
    this.subtitleDelay = 0;
    this.subtitleScale = 1;
    this.resumeOffer = null;
    this.nextOffer = null;
  }

  Player.prototype.layer = function (className, css) {
    var node = this.wrapper.querySelector('.' + className);
    if (!node) {
      node = document.createElement('div');
      node.className = className;
      node.style.cssText = 'position:absolute;z-index:2;color:#ffffff;font:16px sans-serif;' +
        'background-color:rgba(0,0,0,0.75);border-radius:4px;padding:8px 12px;' + css;
      this.wrapper.appendChild(node);
    }
    return node;
  };

  // A short line in the corner ("Subtitles +0.3 s") that goes by itself.
  Player.prototype.note = function (message) {
    var node = this.layer('flickvane-player-note', 'top:12px;right:12px');
    node.textContent = message;
    node.style.display = '';
    clearTimeout(this.noteTimer);
    this.noteTimer = setTimeout(function () { node.style.display = 'none'; }, NOTE_MS);
  };

  // Playback begins (at once, or when the window's cover lifts); the player
  // memory offers to resume here (jwplayer_memory.js).
  Player.prototype.begin = function () {};

  Player.prototype.setup = function (options) {
    options = options || {};
    var target = document.getElementById(this.id);
    if (!target) return this;
    this.prefs = preferences();

    var wrapper = document.createElement('div');
    wrapper.id = this.id + '_wrapper';
    wrapper.style.cssText = 'position:relative;width:100%;height:100%;background-color:#000000;overflow:hidden';

    var video = document.createElement('video');
    video.id = this.id + '_video';
    video.controls = true;
    video.preload = 'auto';
    video.setAttribute('playsinline', '');
    video.style.cssText = 'display:block;width:100%;height:100%;background-color:#000000;object-fit:contain';
    wrapper.appendChild(video);
    target.parentNode.replaceChild(wrapper, target);
    this.video = video;
    this.wrapper = wrapper;

    var file = text(options.file);
    if (file === '') {
      showMessage(wrapper, MESSAGE_NO_FILE);
      return this;
    }

    // The window may try another source for a video that cannot play, and
    // waits for the first frame to know one can.
    video.addEventListener('error', function () {
      showMessage(wrapper, MESSAGE_CANNOT_PLAY);
      report('media-error');
    });
    video.addEventListener('loadeddata', function first() {
      video.removeEventListener('loadeddata', first);
      report('video-ready');
    });
    video.addEventListener('dblclick', function () { toggleFullScreen(wrapper); });

    var volume = volumeOf(options.volume);
    if (volume !== null) video.volume = volume;
    if (text(options.image) !== '') video.poster = text(options.image);
    // The other files' parts: the user's own settings (before a sound is
    // heard), the keys, the next-episode offer, the captions.
    for (var step = 0; step < Player.setupSteps.length; step++) Player.setupSteps[step](this, options);

    var self = this;
    // A stream gets its source later (its library loads first); what would
    // start it waits for that.
    var sourced = false, waiting = [];
    var whenSourced = function (action) { if (sourced) action(); else waiting.push(action); };
    attachSource(this, file, options.type, function () {
      sourced = true;
      while (waiting.length) waiting.shift()();
    });
    if (isTrue(options.autostart)) {
      var start = function () {
        var started = video.play();
        if (started && typeof started.catch === 'function') started.catch(function () {});
        self.begin();
      };
      if (global.flickvaneHeld === true) {
        // The window covers the page while it loads: the video loads now and
        // starts from its beginning once the cover lifts.
        global.addEventListener('flickvane-release', function release() {
          global.removeEventListener('flickvane-release', release);
          whenSourced(function () {
            try { video.currentTime = 0; } catch (e) {}
            start();
          });
        });
      } else {
        video.autoplay = true;
        whenSourced(start);
      }
    } else {
      video.addEventListener('play', function first() {
        video.removeEventListener('play', first);
        self.begin();
      });
    }
    return this;
  };

  Player.prototype.play = function () {
    if (this.video) {
      var started = this.video.play();
      if (started && typeof started.catch === 'function') started.catch(function () {});
    }
    return this;
  };
  Player.prototype.pause = function () { if (this.video) this.video.pause(); return this; };
  Player.prototype.stop = function () {
    if (this.video) { this.video.pause(); this.video.currentTime = 0; }
    return this;
  };
  Player.prototype.getPosition = function () { return this.video ? this.video.currentTime : 0; };

  var players = {};
  global.jwplayer = function (id) {
    id = text(id);
    if (!players[id]) players[id] = new Player(id);
    return players[id];
  };
  global.jwplayer.isHlsPlaylist = isHlsPlaylist;

  // What the player's other files (jwplayer_*.js, joined after this one by
  // the build) build on: the player's type, the steps setup runs once the
  // video element stands (each file adds its own, in file order), and the
  // helpers they share.
  global.jwplayer.Player = Player;
  Player.setupSteps = [];
  Player.text = text;
  Player.report = report;
  Player.toggleFullScreen = toggleFullScreen;
})(window);
