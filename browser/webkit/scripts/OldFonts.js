// The symbol fonts of the system the books were made on, whose letters stood for other signs:
// text in Wingdings, and text in Symbol written as its private-use characters (U+F020–U+F0FF,
// as word processors saved Greek and mathematics), is shown as the Unicode signs it stood for.
// No font here draws these (Symbol's ASCII form the system's stand-in for Symbol draws itself,
// so that form is left to it).
(() => {
  'use strict';
  // Symbol's signs from 0x20 on, in its own order.
  const kSymbol =
      ' !\u2200#\u2203%&\u220b()\u2217+,\u2212./0123456789:;<=>?\u2245' +
      '\u0391\u0392\u03a7\u0394\u0395\u03a6\u0393\u0397\u0399\u03d1\u039a\u039b\u039c\u039d\u039f' +
      '\u03a0\u0398\u03a1\u03a3\u03a4\u03a5\u03c2\u03a9\u039e\u03a8\u0396[\u2234]\u22a5_\u203e' +
      '\u03b1\u03b2\u03c7\u03b4\u03b5\u03c6\u03b3\u03b7\u03b9\u03d5\u03ba\u03bb\u03bc\u03bd\u03bf' +
      '\u03c0\u03b8\u03c1\u03c3\u03c4\u03c5\u03d6\u03c9\u03be\u03c8\u03b6{|}\u223c';
  const kSymbolHigh =  // from 0xA0 on
      '\u20ac\u03d2\u2032\u2264\u2044\u221e\u0192\u2663\u2666\u2665\u2660\u2194\u2190\u2191\u2192\u2193' +
      '\u00b0\u00b1\u2033\u2265\u00d7\u221d\u2202\u2022\u00f7\u2260\u2261\u2248\u2026\u23d0\u23af\u21b5' +
      '\u2135\u2111\u211c\u2118\u2297\u2295\u2205\u2229\u222a\u2283\u2287\u2284\u2282\u2286\u2208\u2209' +
      '\u2220\u2207\u00ae\u00a9\u2122\u220f\u221a\u22c5\u00ac\u2227\u2228\u21d4\u21d0\u21d1\u21d2\u21d3' +
      '\u25ca\u2329\u00ae\u00a9\u2122\u2211\u239b\u239c\u239d\u23a1\u23a2\u23a3\u23a7\u23a8\u23a9\u23aa' +
      ' \u232a\u222b\u2320\u23ae\u2321\u239e\u239f\u23a0\u23a4\u23a5\u23a6\u23ab\u23ac\u23ad';
  function symbolSign(code) {
    if (code >= 0x20 && code < 0x7f) return kSymbol[code - 0x20];
    if (code >= 0xa0 && code < 0xff) return kSymbolHigh[code - 0xa0];
    return null;
  }
  // The Wingdings signs that lists and lessons used, by their code.
  const kWingdings = new Map([
    [0x21, '\u270f'], [0x22, '\u2702'], [0x28, '\u260e'], [0x2a, '\u2709'], [0x36, '\u231b'],
    [0x37, '\u2328'], [0x3e, '\u2707'], [0x3f, '\u270d'], [0x41, '\u270c'], [0x43, '\u261d'],
    [0x45, '\u261c'], [0x46, '\u261e'], [0x47, '\u261d'], [0x48, '\u261f'], [0x4a, '\u263a'],
    [0x4b, '\u2610'], [0x4c, '\u2639'], [0x4e, '\u2620'], [0x52, '\u263c'], [0x54, '\u2744'],
    [0x58, '\u2720'], [0x59, '\u2721'], [0x5b, '\u262f'], [0x6c, '\u25cf'], [0x6d, '\u274d'],
    [0x6e, '\u25a0'], [0x6f, '\u25a1'], [0x70, '\u25fb'], [0x71, '\u2751'], [0x72, '\u2752'],
    [0x73, '\u2b27'], [0x74, '\u29eb'], [0x75, '\u25c6'], [0x76, '\u2756'], [0x77, '\u2b25'],
    [0x78, '\u2327'], [0x9f, '\u2022'], [0xa1, '\u25cb'], [0xa2, '\u2b55'], [0xa7, '\u25aa'],
    [0xa8, '\u25fb'], [0xab, '\u2605'], [0xd8, '\u27a2'], [0xe0, '\u2794'], [0xe8, '\u2794'],
    [0xef, '\u21e6'], [0xf0, '\u21e8'], [0xf1, '\u21e7'], [0xf2, '\u21e9'], [0xfb, '\u2717'],
    [0xfc, '\u2713'], [0xfd, '\u2612'], [0xfe, '\u2611'],
  ]);

  const kPrivateUse = /[\uf020-\uf0ff]/;
  const firstFamily = (element) =>
    getComputedStyle(element).fontFamily.split(',')[0].trim().replace(/^["']|["']$/g, '').toLowerCase();

  function shown(text, family) {
    let out = '';
    for (const c of text) {
      let code = c.codePointAt(0);
      const privateUse = code >= 0xf020 && code <= 0xf0ff;
      if (privateUse) code -= 0xf000;
      const sign = family === 'symbol' ? (privateUse ? symbolSign(code) : null) : kWingdings.get(code);
      out += sign ?? c;
    }
    return out;
  }

  // A text in Wingdings is looked for only where the page names that font on the element or
  // one around it, as word processors wrote it, so that a long page is not measured letter by
  // letter; a private-use character is looked at wherever it is.
  function mended(text) {
    const parent = text.parentElement;
    if (!parent || !text.data.trim()) return null;
    const privateUse = kPrivateUse.test(text.data);
    if (!privateUse && !parent.closest('[style*="ingdings" i], font[face]')) return null;
    const family = firstFamily(parent);
    if (family === 'wingdings' || (family === 'symbol' && privateUse)) return shown(text.data, family);
    return null;
  }

  function mend(root) {
    const texts = [];
    if (root.nodeType === Node.TEXT_NODE) {
      texts.push(root);
    } else {
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let text = walker.nextNode(); text; text = walker.nextNode()) texts.push(text);
    }
    const changes = texts.map((text) => [text, mended(text)]).filter(([text, data]) => data !== null && data !== text.data);
    for (const [text, data] of changes) text.data = data;
  }

  const start = () => {
    if (document.body) mend(document.body);
    new MutationObserver((changes) => {
      for (const change of changes) change.addedNodes.forEach((node) => node.isConnected && mend(node));
    }).observe(document.documentElement, {childList: true, subtree: true});
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start, {once: true});
  else start();
})();
