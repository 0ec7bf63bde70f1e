/*
 * The player's keys: playing, seeking, volume, full screen, subtitles, the
 * next episode and the list of keys. An offer on the screen (resume, next
 * episode) takes the key first. Joined after jwplayer.js into the one player
 * script (player/CMakeLists.txt).
 */
(function (global) {
  'use strict';

  var Player = global.jwplayer.Player;
  var report = Player.report, toggleFullScreen = Player.toggleFullScreen;

  var KEY_HELP = [
    ['Space', 'Pause / play'], ['Left / Right', 'Back / forward 5 s (Shift: 30 s)'],
    ['Up / Down', 'Volume +5 % / -5 %'], ['M', 'Mute'], ['F, double click', 'Full screen'],
    ['Z / X', 'Subtitles 0.1 s earlier / later (Shift: 1 s)'], ['- / +', 'Subtitle size'],
    ['N', 'Next episode'], ['? or F1', 'This list']];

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

  // Keys reach the player before the video element's own handling, so a
  // key acts once; keys the player leaves alone go on to the window.
  Player.setupSteps.push(function (player) {
    global.addEventListener('keydown', function (e) { player.onKey(e); }, true);
  });
})(window);
