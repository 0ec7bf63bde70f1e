/*
 * The player memory's hand-over: the user's remembered volume, mute and
 * subtitle size put in place, "Resume from ..." offered where this video was
 * left, and the window told what changes (volume, position) so it can
 * remember them. Joined after jwplayer.js into the one player script
 * (player/CMakeLists.txt).
 */
(function (global) {
  'use strict';

  var Player = global.jwplayer.Player;
  var text = Player.text, report = Player.report;

  var RESUME_OFFER_MS = 5000;
  var POSITION_REPORT_MS = 5000;

  function clock(seconds) {
    var s = Math.floor(seconds), h = Math.floor(s / 3600), m = Math.floor((s % 3600) / 60);
    var ss = ('0' + (s % 60)).slice(-2);
    return h > 0 ? h + ':' + ('0' + m).slice(-2) + ':' + ss : m + ':' + ss;
  }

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

  // Positions count from here on; the offer to resume comes with them.
  Player.prototype.begin = function () {
    this.started = true;
    this.offerResume();
  };

  // The user's own level replaces the page's before a sound is heard.
  Player.setupSteps.push(function (player) {
    var v = player.video, prefs = player.prefs;
    if (typeof prefs.volume === 'number') v.volume = Math.max(0, Math.min(1, prefs.volume));
    if (typeof prefs.muted === 'boolean') v.muted = prefs.muted;
    if (typeof prefs.subtitleScale === 'number') {
      player.subtitleScale = Math.max(0.5, Math.min(3, prefs.subtitleScale));
      player.applySubtitleScale();
    }
    var heard = { volume: v.volume, muted: v.muted };
    v.addEventListener('volumechange', function () {
      if (v.volume === heard.volume && v.muted === heard.muted) return;
      heard = { volume: v.volume, muted: v.muted };
      report('volume ' + v.volume + ' ' + (v.muted ? 1 : 0));
    });
    v.addEventListener('pause', function () { player.reportPosition(); });
    v.addEventListener('ended', function () { player.reportPosition(); report('ended'); });
    global.addEventListener('pagehide', function () { player.reportPosition(); });
    setInterval(function () { if (!v.paused) player.reportPosition(); }, POSITION_REPORT_MS);
  });
})(window);
