// The player script's stream decisions, run by Node.js on the shipped files:
// which addresses are HLS playlists, and how a playlist plays in an engine
// that has native HLS, hls.js, or neither.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const playerFolder = path.join(__dirname, '..', '..', 'player');

// A window with nothing but what the scripts touch when they load.
function load(file) {
  const window = {};
  window.window = window;
  vm.createContext(window);
  vm.runInContext(fs.readFileSync(path.join(playerFolder, file), 'utf8'), window, { filename: file });
  return window;
}

test('an address is a playlist by its path extension or a named playlist type', () => {
  const isHlsPlaylist = load('jwplayer.js').jwplayer.isHlsPlaylist;
  const rows = [
    // name, address, type, playlist?
    ['plain playlist', 'http://h.example/v/index.m3u8', undefined, true],
    ['upper case with query', 'http://h.example/v/INDEX.M3U8?token=a&e=1', undefined, true],
    ['fragment', 'https://h.example/master.m3u8#t=10', undefined, true],
    ['query and fragment', 'https://h.example/master.m3u8?x=1#y', undefined, true],
    ['mp4', 'http://h.example/v/movie.mp4', undefined, false],
    ['webm with playlist in query', 'http://h.example/v/movie.webm?list=a.m3u8', undefined, false],
    ['playlist only in the query', 'http://h.example/play?file=index.m3u8', undefined, false],
    ['playlist only in the fragment', 'http://h.example/play.php#index.m3u8', undefined, false],
    ['playlist name inside the path', 'http://h.example/index.m3u8/segment1.ts', undefined, false],
    ['plain m3u', 'http://h.example/radio.m3u', undefined, false],
    ['longer extension', 'http://h.example/v/index.m3u8x', undefined, false],
    ['empty', '', undefined, false],
    ['apple type', 'http://h.example/stream?id=7', 'application/vnd.apple.mpegurl', true],
    ['x-mpegurl type with parameters', 'http://h.example/get/7', ' Application/X-MpegURL; charset=utf-8', true],
    ['short hls type', 'http://h.example/get/7', 'HLS', true],
    ['video type of a playlist-looking address', 'http://h.example/v/index.m3u8', 'video/mp4', true],
    ['video type', 'http://h.example/get/7', 'video/mp4', false],
  ];
  for (const [name, address, type, expected] of rows)
    assert.strictEqual(isHlsPlaylist(address, type), expected, name);
});

// A video element that answers canPlayType for the playlist type.
function videoWith(nativeAnswer) {
  return { canPlayType: (type) => (type === 'application/vnd.apple.mpegurl' ? nativeAnswer : '') };
}
function hlsWith(supported) {
  return { isSupported: () => supported };
}

test('a playlist plays natively, through hls.js, or says why it cannot', () => {
  const playlistRoute = load('streams.js').flickvaneStreams.playlistRoute;
  const rows = [
    // name, native answer, library, route
    ['native maybe, no library', 'maybe', undefined, 'native'],
    ['native probably, library too', 'probably', hlsWith(true), 'native'],
    ['library supported', '', hlsWith(true), 'hls.js'],
    ['library without media source support', '', hlsWith(false), 'unsupported'],
    ['library missing', '', undefined, 'no library'],
    ['something else named Hls', '', {}, 'no library'],
  ];
  for (const [name, nativeAnswer, library, expected] of rows)
    assert.strictEqual(playlistRoute(videoWith(nativeAnswer), library), expected, name);
});
