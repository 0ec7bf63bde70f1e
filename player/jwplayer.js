/*
 * Flickvane's player: the jwplayer("container").setup({...}) call of a player
 * page, played by the browser's own HTML5 video element. Flash-only entries
 * of the set-up object are accepted and ignored. See docs/player.md.
 */
(function (global) {
  'use strict';

  var MESSAGE_CANNOT_PLAY = 'This video cannot be played.';
  var MESSAGE_NO_FILE = 'There is no video to play.';

  function text(value) {
    return value === undefined || value === null ? '' : String(value);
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

  function fetchText(address, done) {
    var request = new XMLHttpRequest();
    try {
      request.open('GET', address, true);
      request.overrideMimeType('text/plain; charset=utf-8');
      request.onload = function () {
        if (request.status === 200 || (request.status === 0 && request.responseText)) done(request.responseText);
      };
      request.send();
    } catch (e) {
      // No captions; the video plays on.
    }
  }

  function addCaptions(video, address) {
    fetchText(address, function (source) {
      var cues = parseSrt(source);
      if (!cues.length || typeof video.addTextTrack !== 'function') return;
      var track = video.addTextTrack('subtitles', 'Subtitles', '');
      for (var i = 0; i < cues.length; i++) {
        var Cue = global.VTTCue || global.TextTrackCue;
        track.addCue(new Cue(cues[i].start, cues[i].end, cues[i].text));
      }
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

  function Player(id) {
    this.id = id;
    this.video = null;
    this.wrapper = null;
  }

  Player.prototype.setup = function (options) {
    options = options || {};
    var target = document.getElementById(this.id);
    if (!target) return this;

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

    video.addEventListener('error', function () { showMessage(wrapper, MESSAGE_CANNOT_PLAY); });
    video.addEventListener('dblclick', function () { toggleFullScreen(wrapper); });

    var volume = volumeOf(options.volume);
    if (volume !== null) video.volume = volume;
    if (text(options.image) !== '') video.poster = text(options.image);

    var plugins = options.plugins || {};
    var captions = plugins['captions-2'];
    if (captions && text(captions.file) !== '') addCaptions(video, text(captions.file));

    video.src = file;
    if (isTrue(options.autostart)) {
      var start = function () {
        var started = video.play();
        if (started && typeof started.catch === 'function') started.catch(function () {});
      };
      if (global.flickvaneHeld === true) {
        // The window covers the page while it loads: the video loads now and
        // starts from its beginning once the cover lifts.
        global.addEventListener('flickvane-release', function release() {
          global.removeEventListener('flickvane-release', release);
          try { video.currentTime = 0; } catch (e) {}
          start();
        });
      } else {
        video.autoplay = true;
        start();
      }
    }
    return this;
  };

  Player.prototype.play = function () { if (this.video) this.video.play(); return this; };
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
})(window);
