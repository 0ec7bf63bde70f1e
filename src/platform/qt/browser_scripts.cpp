#include "platform/qt/browser_scripts.h"

#include <cstdio>

#include "platform/script_text.h"

namespace flickvane::scripts {
namespace {

// Shared helpers of the document scripts. find() looks a name up among an
// object's properties ignoring case and hyphens ("overflowX", "overflow-x",
// "OVERFLOWX" all find overflowX); setStyle() tries the value on a scratch
// element first, so a value the engine rejects is reported instead of being
// dropped silently.
constexpr const char* kPrelude = R"JS(
var find = function (obj, name) {
  if (obj === null || obj === undefined) return null;
  var want = String(name).toLowerCase().replace(/-/g, '');
  if (want === '') return null;
  if (name in obj && typeof obj[name] !== 'function') return name;
  for (var k in obj) {
    if (typeof k === 'string' && k.toLowerCase().replace(/-/g, '') === want && typeof obj[k] !== 'function')
      return k;
  }
  return null;
};
var body = function () { return document.body; };
var getStyle = function (el, name) {
  var k = find(el.style, name);
  if (k === null) return [false, 'no style property ' + name];
  return [true, String(el.style[k])];
};
var setStyle = function (el, name, value) {
  var k = find(el.style, name);
  if (k === null) return [false, 'no style property ' + name];
  if (value !== '') {
    var probe = document.createElement('div').style;
    probe[k] = value;
    if (probe[k] === '') return [false, 'value ' + value + ' rejected for ' + name];
  }
  el.style[k] = value;
  return [true, ''];
};
)JS";

std::string Wrap(const std::string& body) {
  return "(function () {\n'use strict';\n" + std::string(kPrelude) + "try {\n" + body +
         "\n} catch (e) { return [false, String(e)]; }\n})()";
}

const std::string kNeedBody = "var b = body(); if (!b) return [false, 'the document has no body'];\n";

}  // namespace

std::string JsString(const std::string& text) { return JsStringLiteral(text); }

std::string GetBodyAttribute(const std::string& name) {
  return Wrap(kNeedBody + "var v = b.getAttribute(" + JsString(name) +
              ");\nif (v === null) return [false, 'the body has no attribute ' + " + JsString(name) +
              "];\nreturn [true, String(v)];");
}

std::string SetBodyAttribute(const std::string& name, const std::string& value) {
  return Wrap(kNeedBody + "b.setAttribute(" + JsString(name) + ", " + JsString(value) +
              ");\nreturn [true, ''];");
}

std::string GetBodyStyle(const std::string& property) {
  return Wrap(kNeedBody + "return getStyle(b, " + JsString(property) + ");");
}

std::string SetBodyStyle(const std::string& property, const std::string& value) {
  return Wrap(kNeedBody + "return setStyle(b, " + JsString(property) + ", " + JsString(value) + ");");
}

std::string SetDocumentProperty(const std::string& name, const std::string& value) {
  return Wrap("var k = find(document, " + JsString(name) +
              ");\nif (k === null) return [false, 'the document has no property ' + " + JsString(name) +
              "];\ndocument[k] = " + JsString(value) + ";\nreturn [true, ''];");
}

std::string GetElementStyle(const std::string& id, const std::string& property) {
  return Wrap("var el = document.getElementById(" + JsString(id) +
              ");\nif (!el) return [false, 'no element ' + " + JsString(id) + "];\nreturn getStyle(el, " +
              JsString(property) + ");");
}

std::string SetElementStyle(const std::string& id, const std::string& property, const std::string& value) {
  return Wrap("var el = document.getElementById(" + JsString(id) +
              ");\nif (!el) return [false, 'no element ' + " + JsString(id) + "];\nreturn setStyle(el, " +
              JsString(property) + ", " + JsString(value) + ");");
}

std::string StyleSheetCount() { return Wrap("return [true, String(document.styleSheets.length)];"); }

// The new sheet goes before the owner of the sheet now at position, or after
// the last one; a page without a head gets one.
std::string CreateStyleSheet(int position, const std::string& cssText) {
  return Wrap(
      "var root = document.documentElement;\n"
      "if (!root) return [false, 'the page has no document'];\n"
      "var s = document.createElement('style');\n"
      "s.textContent = " +
      JsString(cssText) +
      ";\n"
      "var pos = " +
      std::to_string(position) +
      ";\n"
      "var sheets = document.styleSheets;\n"
      "var last = sheets.length ? sheets[sheets.length - 1].ownerNode : null;\n"
      "if (pos >= 0 && pos < sheets.length && sheets[pos].ownerNode && sheets[pos].ownerNode.parentNode) {\n"
      "  var at = sheets[pos].ownerNode; at.parentNode.insertBefore(s, at);\n"
      "} else if (pos >= sheets.length && last && last.parentNode) {\n"
      "  // After the last sheet wherever it stands (a page may keep sheets in\n"
      "  // its body), so the new one comes last in the cascade.\n"
      "  last.parentNode.insertBefore(s, last.nextSibling);\n"
      "} else {\n"
      "  var head = document.head;\n"
      "  if (!head) { head = document.createElement('head'); root.insertBefore(head, root.firstChild); }\n"
      "  head.appendChild(s);\n"
      "}\n"
      "return [true, ''];");
}

std::string BodyInnerHtml() { return Wrap(kNeedBody + "return [true, b.innerHTML];"); }

// A tree walker, not recursion: a deeply nested page cannot exhaust the stack.
std::string BodyText() {
  return Wrap(kNeedBody +
              "var skip = {SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1};\n"
              "var w = document.createTreeWalker(b, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {\n"
              "  acceptNode: function (n) {\n"
              "    return n.nodeType === 1 && skip[n.nodeName] ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT;\n"
              "  }});\n"
              "var parts = [];\n"
              "while (w.nextNode()) if (w.currentNode.nodeType === 3) parts.push(w.currentNode.data);\n"
              "return [true, parts.join('')];");
}

std::string PageSummary() {
  return "(function () {\n"
         "var b = document.body;\n"
         "if (!b) return '0 0 0';\n"
         "var own = 0, links = document.links;\n"
         "for (var i = 0; i < links.length; ++i) if (links[i].host === location.host) ++own;\n"
         "return b.getElementsByTagName('*').length + ' ' + own + ' ' + (b.textContent || '').trim().length;\n"
         "})()";
}

// Every link address of the document, in document order, one a line (the
// engine's absolute form, so a relative link reads like a clicked one).
std::string DocumentLinks() {
  return "(function () {\n"
         "var out = [], links = document.links;\n"
         "for (var i = 0; i < links.length; ++i) out.push(links[i].href);\n"
         "return out.join('\\n');\n"
         "})()";
}

// Tells the player page that the window has an episode to play next; the
// page's player offers it once its video has ended. The event carries
// nothing: what plays next is the window's to decide.
std::string OfferNextEpisode() {
  return "window.dispatchEvent(new Event('flickvane-next-episode-offer')); 'offered'";
}

// Runs in every frame, in a world of its own. It reports to the control
// through console lines that begin with token: a sub-frame that has loaded
// ("complete:" and its address), and a click on a script link ("link:" and
// an id, a space, the link), whose default action it stops. The control
// answers a link it admits by posting {token, run: id} to every frame; the
// frame that owns the id runs the link's code in the page's own world.
std::string FrameWatcher(const std::string& token) {
  return "(function () {\n"
         "var token = " +
         JsString(token) +
         ";\n"
         "var say = function (what) { console.debug(token + what); };\n"
         "if (window !== window.top) {\n"
         "  var done = function () { say('complete:' + location.href); };\n"
         "  if (document.readyState === 'complete') done(); else window.addEventListener('load', done);\n"
         "}\n"
         "var links = {};\n"
         "var frameId = Math.random().toString(36).slice(2);\n"
         "var count = 0;\n"
         "document.addEventListener('click', function (e) {\n"
         "  var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;\n"
         "  if (!a) return;\n"
         "  var href = a.getAttribute('href') || '';\n"
         "  if (!/^\\s*javascript:/i.test(href)) return;\n"
         "  e.preventDefault();\n"
         "  e.stopImmediatePropagation();\n"
         "  var id = frameId + '-' + (++count);\n"
         "  links[id] = href.replace(/^\\s*javascript:/i, '');\n"
         "  say('link:' + id + ' ' + href.replace(/^\\s+/, ''));\n"
         "}, true);\n"
         "window.addEventListener('message', function (e) {\n"
         "  var m = e.data;\n"
         "  if (!m || m.token !== token || !(m.run in links)) return;\n"
         "  var code = links[m.run];\n"
         "  delete links[m.run];\n"
         "  try { code = decodeURIComponent(code); } catch (err) {}\n"
         "  var s = document.createElement('script');\n"
         "  s.textContent = code;\n"
         "  (document.body || document.documentElement).appendChild(s);\n"
         "  s.remove();\n"
         "});\n"
         "})();";
}

std::string RunScriptLink(const std::string& token, const std::string& id) {
  return "(function () {\n"
         "var m = {token: " +
         JsString(token) + ", run: " + JsString(id) +
         "};\n"
         "var post = function (w) {\n"
         "  try { w.postMessage(m, '*'); } catch (e) {}\n"
         "  for (var i = 0; i < w.frames.length; ++i) post(w.frames[i]);\n"
         "};\n"
         "post(window);\n"
         "return true;\n"
         "})()";
}

}  // namespace flickvane::scripts
