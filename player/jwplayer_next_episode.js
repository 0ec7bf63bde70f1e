/*
 * "Next episode in 10 s": the countdown the page shows once the video has
 * ended, when the window has an episode to play next. Joined after
 * jwplayer.js into the one player script (player/CMakeLists.txt).
 */
(function (global) {
  'use strict';

  var Player = global.jwplayer.Player;
  var report = Player.report;

  var NEXT_EPISODE_SECONDS = 10;

  // The window says there is an episode to play next only when there is
  // one. Esc, a click or playing on cancels; at 0 the page asks the window
  // for the next episode, which the window picks itself.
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

  Player.setupSteps.push(function (player) {
    player.video.addEventListener('play', function () { if (player.nextOffer) player.nextOffer.close(false); });
    global.addEventListener('flickvane-next-episode-offer', function () { player.offerNextEpisode(); });
    global.addEventListener('click', function (e) {
      if (!player.nextOffer) return;
      player.nextOffer.close(false);
      e.preventDefault();
      e.stopPropagation();
    }, true);
  });
})(window);
