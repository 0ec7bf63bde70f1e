/*
 * The player's subtitles: an SRT file read into cues over the video, moved
 * earlier or later and made larger or smaller by the user. Joined after
 * jwplayer.js into the one player script (player/CMakeLists.txt).
 */
(function (global) {
  'use strict';

  var Player = global.jwplayer.Player;
  var text = Player.text, report = Player.report;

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

  function signed(value) {
    return (value >= 0 ? '+' : '-') + Math.abs(value).toFixed(1);
  }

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

  // The page's captions start loading once the user's own settings are in
  // place (the remembered subtitle size among them).
  Player.setupSteps.push(function (player, options) {
    var plugins = options.plugins || {};
    var captions = plugins['captions-2'];
    if (captions && text(captions.file) !== '') addCaptions(player, text(captions.file));
  });

  global.jwplayer.parseSrt = parseSrt;
})(window);
