/*
 * Flickvane's player: the jwplayer("container").setup({...}) call of a player
 * page, played by the browser's own HTML5 video element. Flash-only entries
 * of the set-up object are accepted and ignored. See docs/player.md.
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

  // "00:01:02,345" (also with a dot, fewer digits) in seconds, or NaN.
  function srtTime(h, m, s, ms) {
    var frac = (ms + '000').substring(0, 3);
    return parseInt(h, 10) * 3600 + parseInt(m, 10) * 60 + parseInt(s, 10) + parseInt(frac, 10) / 1000;
  }

  var TIMING = /(\d+):(\d{1,2}):(\d{1,2})(?:[,.](\d{1,3}))?\s*-->\s*(\d+):(\d{1,2}):(\d{1,2})(?:[,.](\d{1,3}))?/;

  // SRT text to cues {start, end, text}: a byte-order mark, CR LF or CR line
  // ends, numbered or unnumbered blocks, cues of several lines. Blocks without
  // a timing line are skipped.
  function parseSrt(source) {
    var cues = [];
    var body = text(source).replace(/^\uFEFF/, '').replace(/\r\n?/g, '\n');
    var blocks = body.split(/\n[ \t]*\n/);
    for (var b = 0; b < blocks.length; b++) {
      var lines = blocks[b].split('\n');
      for (var i = 0; i < lines.length; i++) {
        var t = TIMING.exec(lines[i]);
        if (!t) continue;
        var start = srtTime(t[1], t[2], t[3], t[4] || '0');
        var end = srtTime(t[5], t[6], t[7], t[8] || '0');
        var cueText = lines.slice(i + 1).join('\n').replace(/\{\\[^}]*\}/g, '').replace(/^\s+|\s+$/g, '');
        if (end > start && cueText !== '') cues.push({ start: start, end: end, text: cueText });
        break;
      }
    }
    return cues;
  }

  // The bytes of an SRT as text: a byte-order mark decides; else the file is
  // UTF-8 when it is valid UTF-8; else it is in the single-byte code page of
  // the user's language (old subtitle files carry no mark of their own).
  function decodeSubtitleBytes(buffer, codePage) {
    var b = new Uint8Array(buffer);
    if (b.length >= 3 && b[0] === 0xEF && b[1] === 0xBB && b[2] === 0xBF) return new TextDecoder('utf-8').decode(b.subarray(3));
    if (b.length >= 2 && b[0] === 0xFF && b[1] === 0xFE) return new TextDecoder('utf-16le').decode(b.subarray(2));
    if (b.length >= 2 && b[0] === 0xFE && b[1] === 0xFF) return new TextDecoder('utf-16be').decode(b.subarray(2));
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(b);
    } catch (e) {}
    try {
      return new TextDecoder(codePage || 'windows-1252').decode(b);
    } catch (e) {
      return new TextDecoder('windows-1252').decode(b);
    }
  }

  function fetchText(address, codePage, done) {
    var request = new XMLHttpRequest();
    try {
      request.open('GET', address, true);
      request.responseType = 'arraybuffer';
      request.onload = function () {
        var body = request.response;
        if (!body || !(request.status === 200 || (request.status === 0 && body.byteLength))) return;
        done(decodeSubtitleBytes(body, codePage));
      };
      request.send();
    } catch (e) {
      // No captions; the video plays on.
    }
  }

  // Cue text is text: <b>, <i> and <u> keep their meaning, every other tag
  // is dropped, and "&", "<", ">" are shown as themselves.
  function cueMarkup(value) {
    return value.replace(/<(\/?)([a-zA-Z][^\s>\/]*)[^>]*>|&|<|>/g, function (match, close, name) {
      if (match === '&') return '&amp;';
      if (match === '<') return '&lt;';
      if (match === '>') return '&gt;';
      name = name.toLowerCase();
      return name === 'b' || name === 'i' || name === 'u' ? '<' + close + name + '>' : '';
    });
  }

  function addCaptions(player, address) {
    var video = player.video;
    fetchText(address, player.prefs.subtitleCodePage, function (source) {
      var cues = parseSrt(source);
      if (!cues.length || typeof video.addTextTrack !== 'function') return;
      var track = video.addTextTrack('subtitles', 'Subtitles', '');
      var Cue = global.VTTCue || global.TextTrackCue;
      for (var i = 0; i < cues.length; i++) {
        var cue = new Cue(cues[i].start, cues[i].end, cueMarkup(cues[i].text));
        player.cues.push({ cue: cue, start: cues[i].start, end: cues[i].end });
        track.addCue(cue);
      }
      player.shiftCues();
      track.mode = 'showing';
    });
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

  function clock(seconds) {
    var s = Math.floor(seconds), h = Math.floor(s / 3600), m = Math.floor((s % 3600) / 60);
    var ss = ('0' + (s % 60)).slice(-2);
    return h > 0 ? h + ':' + ('0' + m).slice(-2) + ':' + ss : m + ':' + ss;
  }

  function signed(value) {
    return (value >= 0 ? '+' : '-') + Math.abs(value).toFixed(1);
  }

  var KEY_HELP = [
    ['Space', 'Pause / play'], ['Left / Right', 'Back / forward 5 s (Shift: 30 s)'],
    ['Up / Down', 'Volume +5 % / -5 %'], ['M', 'Mute'], ['F, double click', 'Full screen'],
    ['Z / X', 'Subtitles 0.1 s earlier / later (Shift: 1 s)'], ['- / +', 'Subtitle size'],
    ['N', 'Next episode'], ['? or F1', 'This list']];

  var RESUME_OFFER_MS = 5000;
  var POSITION_REPORT_MS = 5000;
  var NOTE_MS = 1500;
  var NEXT_EPISODE_SECONDS = 10;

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

  Player.prototype.toggleHelp = function () {
    var node = this.wrapper.querySelector('.flickvane-player-help');
    if (node) {
      node.parentNode.removeChild(node);
      return;
    }
    node = this.layer('flickvane-player-help', 'top:12px;left:12px;line-height:1.5');
    for (var i = 0; i < KEY_HELP.length; i++) {
      var row = document.createElement('div');
      var key = document.createElement('b');
      key.textContent = KEY_HELP[i][0];
      key.style.cssText = 'display:inline-block;min-width:160px';
      row.appendChild(key);
      row.appendChild(document.createTextNode(KEY_HELP[i][1]));
      node.appendChild(row);
    }
  };

  Player.prototype.shiftCues = function () {
    for (var i = 0; i < this.cues.length; i++) {
      var c = this.cues[i];
      // Whole milliseconds, as the file has them (no 0.30000000000000004).
      var start = Math.max(0, Math.round((c.start + this.subtitleDelay) * 1000) / 1000);
      var end = Math.max(start + 0.001, Math.round((c.end + this.subtitleDelay) * 1000) / 1000);
      // The engine refuses an end before the start, so the order matters.
      if (end > c.cue.startTime) { c.cue.endTime = end; c.cue.startTime = start; }
      else { c.cue.startTime = start; c.cue.endTime = end; }
    }
  };

  Player.prototype.delaySubtitles = function (step) {
    this.subtitleDelay = Math.round((this.subtitleDelay + step) * 10) / 10;
    this.shiftCues();
    this.note('Subtitles ' + signed(this.subtitleDelay) + ' s');
  };

  Player.prototype.applySubtitleScale = function () {
    var style = document.getElementById('flickvane-cue-style');
    if (!style) {
      style = document.createElement('style');
      style.id = 'flickvane-cue-style';
      document.head.appendChild(style);
    }
    style.textContent = '#' + this.video.id + '::cue { font-size: ' + Math.round(this.subtitleScale * 100) + '%; }';
  };

  Player.prototype.scaleSubtitles = function (step) {
    this.subtitleScale = Math.max(0.5, Math.min(3, Math.round((this.subtitleScale + step) * 10) / 10));
    this.applySubtitleScale();
    this.note('Subtitle size ' + Math.round(this.subtitleScale * 100) + '%');
    report('subtitle-size ' + this.subtitleScale);
  };

  Player.prototype.seekBy = function (seconds) {
    var v = this.video, end = isFinite(v.duration) ? v.duration : Infinity;
    v.currentTime = Math.max(0, Math.min(end, v.currentTime + seconds));
  };

  Player.prototype.changeVolume = function (step) {
    var v = this.video;
    v.volume = Math.max(0, Math.min(1, Math.round((v.volume + step) * 100) / 100));
    if (step > 0) v.muted = false;
    this.note('Volume ' + Math.round(v.volume * 100) + '%');
  };

  Player.prototype.reportPosition = function () {
    var v = this.video, key = text(this.prefs.resumeKey);
    if (key === '' || this.resumeOffer || !this.started) return;
    var duration = isFinite(v.duration) ? v.duration : 0;
    report('position ' + (v.ended ? duration : v.currentTime) + ' ' + duration + ' ' + key);
  };

  // "Resume from 12:34": Enter or a click goes there; any other key, or
  // waiting, plays on from the beginning.
  Player.prototype.offerResume = function () {
    var position = Number(this.prefs.resumePosition);
    if (!(position > 0) || text(this.prefs.resumeKey) === '') return;
    var self = this;
    var node = this.layer('flickvane-player-resume', 'bottom:60px;left:50%;transform:translateX(-50%);cursor:pointer');
    node.textContent = 'Resume from ' + clock(position);
    var close = function (resume) {
      if (!self.resumeOffer) return;
      clearTimeout(self.resumeOffer.timer);
      self.resumeOffer = null;
      if (node.parentNode) node.parentNode.removeChild(node);
      if (resume) self.video.currentTime = position;
    };
    this.resumeOffer = { close: close, timer: setTimeout(function () { close(false); }, RESUME_OFFER_MS) };
    node.addEventListener('click', function (e) { e.stopPropagation(); close(true); });
  };

  // "Next episode in 10 s" once the video has ended, when the window has an
  // episode to play next (it says so only then). Esc, a click or playing on
  // cancels; at 0 the page asks the window for the next episode, which the
  // window picks itself.
  Player.prototype.offerNextEpisode = function () {
    if (this.nextOffer || !this.video || !this.video.ended) return;
    var self = this, left = NEXT_EPISODE_SECONDS;
    var node = this.layer('flickvane-player-next', 'bottom:60px;left:50%;transform:translateX(-50%);cursor:pointer');
    var show = function () { node.textContent = 'Next episode in ' + left + ' s'; };
    var close = function (play) {
      if (!self.nextOffer) return;
      clearInterval(self.nextOffer.timer);
      self.nextOffer = null;
      if (node.parentNode) node.parentNode.removeChild(node);
      if (play) report('next-episode');
    };
    show();
    this.nextOffer = {
      close: close,
      timer: setInterval(function () {
        left -= 1;
        if (left <= 0) close(true); else show();
      }, 1000)
    };
  };

  Player.prototype.onKey = function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;  // the window's own keys
    if (this.nextOffer && e.key === 'Escape') {
      this.nextOffer.close(false);
    } else if (this.resumeOffer) {
      this.resumeOffer.close(e.key === 'Enter');
    } else {
      var key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
      var v = this.video;
      switch (key) {
        case ' ': if (v.paused) this.play(); else v.pause(); break;
        case 'ArrowLeft': this.seekBy(e.shiftKey ? -30 : -5); break;
        case 'ArrowRight': this.seekBy(e.shiftKey ? 30 : 5); break;
        case 'ArrowUp': this.changeVolume(0.05); break;
        case 'ArrowDown': this.changeVolume(-0.05); break;
        case 'm': v.muted = !v.muted; this.note(v.muted ? 'Muted' : 'Volume ' + Math.round(v.volume * 100) + '%'); break;
        case 'f': toggleFullScreen(this.wrapper); break;
        case 'z': this.delaySubtitles(e.shiftKey ? -1 : -0.1); break;
        case 'x': this.delaySubtitles(e.shiftKey ? 1 : 0.1); break;
        case '-': case '_': this.scaleSubtitles(-0.1); break;
        case '+': case '=': this.scaleSubtitles(0.1); break;
        case 'n': report('next-episode'); break;
        case '?': case 'F1': this.toggleHelp(); break;
        default: return;  // not ours: the key goes on to the window
      }
    }
    e.preventDefault();
    e.stopPropagation();
  };

  Player.prototype.setupControls = function () {
    var self = this, v = this.video, prefs = this.prefs;
    if (typeof prefs.volume === 'number') v.volume = Math.max(0, Math.min(1, prefs.volume));
    if (typeof prefs.muted === 'boolean') v.muted = prefs.muted;
    if (typeof prefs.subtitleScale === 'number') {
      this.subtitleScale = Math.max(0.5, Math.min(3, prefs.subtitleScale));
      this.applySubtitleScale();
    }
    var heard = { volume: v.volume, muted: v.muted };
    v.addEventListener('volumechange', function () {
      if (v.volume === heard.volume && v.muted === heard.muted) return;
      heard = { volume: v.volume, muted: v.muted };
      report('volume ' + v.volume + ' ' + (v.muted ? 1 : 0));
    });
    // Keys reach the player before the video element's own handling, so a
    // key acts once; keys the player leaves alone go on to the window.
    global.addEventListener('keydown', function (e) { self.onKey(e); }, true);
    v.addEventListener('pause', function () { self.reportPosition(); });
    v.addEventListener('ended', function () { self.reportPosition(); report('ended'); });
    v.addEventListener('play', function () { if (self.nextOffer) self.nextOffer.close(false); });
    global.addEventListener('flickvane-next-episode-offer', function () { self.offerNextEpisode(); });
    global.addEventListener('click', function (e) {
      if (!self.nextOffer) return;
      self.nextOffer.close(false);
      e.preventDefault();
      e.stopPropagation();
    }, true);
    global.addEventListener('pagehide', function () { self.reportPosition(); });
    setInterval(function () { if (!v.paused) self.reportPosition(); }, POSITION_REPORT_MS);
  };

  // Playback begins (at once, or when the window's cover lifts).
  Player.prototype.begin = function () {
    this.started = true;
    this.offerResume();
  };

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
    // The user's own level replaces the page's before a sound is heard.
    this.setupControls();

    var plugins = options.plugins || {};
    var captions = plugins['captions-2'];
    if (captions && text(captions.file) !== '') addCaptions(this, text(captions.file));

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
  global.jwplayer.parseSrt = parseSrt;
  global.jwplayer.isHlsPlaylist = isHlsPlaylist;
})(window);
