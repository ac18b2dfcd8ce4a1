// The page's side of the reader's find bar, in a world of its own that the page's scripts
// cannot reach. The engine asks for the page's text (every text the reader can see, in the
// page and in its frames, in document order), folds and searches it itself, and hands back
// the matches as offsets into that text, which are shown with the document's highlights:
// nothing of the page is changed, so its own scripts and styles see what they always saw.
// A block's text is kept apart from the next one's, so a match never joins two paragraphs.
(() => {
  'use strict';
  const kSkipped = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE', 'HEAD', 'TITLE', 'SELECT', 'OPTION', 'TEXTAREA']);
  let nodes = [];  // the text nodes read last, with where each starts in the text
  let starts = [];

  function blockOf(element, blocks) {
    for (let e = element; e; e = e.parentElement) {
      let block = blocks.get(e);
      if (block === undefined) {
        const display = getComputedStyleOf(e);
        block = display.startsWith('inline') || display === 'contents' ? null : e;
        blocks.set(e, block);
      }
      if (block) return block;
    }
    return null;
  }

  function getComputedStyleOf(element) {
    const view = element.ownerDocument.defaultView;
    return view ? view.getComputedStyle(element).display : 'block';
  }

  function shown(element, seen) {
    let visible = seen.get(element);
    if (visible === undefined) {
      visible = typeof element.checkVisibility === 'function' ? element.checkVisibility({visibilityProperty: true})
                                                                : element.getClientRects().length > 0;
      seen.set(element, visible);
    }
    return visible;
  }

  function documentsOf(doc, out) {
    out.push(doc);
    for (const frame of doc.querySelectorAll('frame, iframe')) {
      let inner = null;
      try {
        inner = frame.contentDocument;
      } catch (e) {
      }
      if (inner && inner.body) documentsOf(inner, out);
    }
    return out;
  }

  function text() {
    nodes = [];
    starts = [];
    const parts = [];
    let length = 0;
    let lastBlock = null;
    const blocks = new Map();
    const seen = new Map();
    for (const doc of documentsOf(document, [])) {
      if (!doc.body) continue;
      const walker = doc.createTreeWalker(doc.body, NodeFilter.SHOW_TEXT, {
        acceptNode(node) {
          for (let e = node.parentElement; e; e = e.parentElement)
            if (kSkipped.has(e.tagName)) return NodeFilter.FILTER_REJECT;
          return node.parentElement && shown(node.parentElement, seen) ? NodeFilter.FILTER_ACCEPT
                                                                       : NodeFilter.FILTER_REJECT;
        },
      });
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const block = blockOf(node.parentElement, blocks);
        if (block !== lastBlock && length > 0) {
          parts.push('\n');
          length += 1;
        }
        lastBlock = block;
        nodes.push(node);
        starts.push(length);
        parts.push(node.data);
        length += node.data.length;
      }
      lastBlock = null;
    }
    return parts.join('');
  }

  // The text node an offset falls in, and the offset in it.
  function pointAt(offset, end) {
    let low = 0, high = starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (starts[middle] < offset || (!end && starts[middle] === offset)) low = middle;
      else high = middle - 1;
    }
    const node = nodes[low];
    return [node, Math.max(0, Math.min(node.data.length, offset - starts[low]))];
  }

  function rangeOf(begin, end) {
    const [startNode, startOffset] = pointAt(begin, false);
    const [endNode, endOffset] = pointAt(end, true);
    if (startNode.ownerDocument !== endNode.ownerDocument) return null;
    const range = startNode.ownerDocument.createRange();
    range.setStart(startNode, startOffset);
    range.setEnd(endNode, endOffset);
    return range;
  }

  function registryOf(doc) {
    const view = doc.defaultView;
    return view && view.CSS && view.CSS.highlights ? view.CSS.highlights : null;
  }

  function clear() {
    for (const doc of documentsOf(document, [])) {
      const registry = registryOf(doc);
      if (!registry) continue;
      // Emptied before it goes: the view repaints what a highlight loses, not a highlight gone.
      for (const name of ['kitob-find', 'kitob-find-current']) {
        const highlight = registry.get(name);
        if (highlight) highlight.clear();
        registry.delete(name);
      }
    }
  }

  // The match in the middle of its frame's view, unless it is in sight already.
  function scrollTo(range) {
    const view = range.startContainer.ownerDocument.defaultView;
    const element = range.startContainer.parentElement;
    if (!view || !element) return;
    element.scrollIntoView({block: 'nearest', inline: 'nearest'});
    const box = range.getBoundingClientRect();
    if (box.top >= 0 && box.bottom <= view.innerHeight && box.left >= 0 && box.right <= view.innerWidth) return;
    view.scrollBy(box.left < 0 || box.right > view.innerWidth ? box.left - view.innerWidth / 2 : 0,
                  box.top - view.innerHeight / 2);
  }

  // `matches` holds each match's start and end, one after the other; `current` is the one
  // the reader is at, scrolled into view.
  function show(matches, current) {
    clear();
    const all = new Map();
    let currentRange = null;
    for (let i = 0; i < matches.length >> 1; ++i) {
      let range = null;
      try {
        range = rangeOf(matches[2 * i], matches[2 * i + 1]);
      } catch (e) {
      }
      if (!range) continue;
      if (i === current) {
        currentRange = range;
        continue;
      }
      const doc = range.startContainer.ownerDocument;
      if (!all.has(doc)) all.set(doc, []);
      all.get(doc).push(range);
    }
    for (const [doc, ranges] of all) {
      const registry = registryOf(doc);
      if (registry) registry.set('kitob-find', new Highlight(...ranges));
    }
    if (currentRange) {
      const doc = currentRange.startContainer.ownerDocument;
      const registry = registryOf(doc);
      if (registry) registry.set('kitob-find-current', new Highlight(currentRange));
      scrollTo(currentRange);
    }
  }

  globalThis.kitobFind = {text, show, clear};
})();
