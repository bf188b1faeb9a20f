// Turns the built page into the folder a static host serves: every file but the page and
// its service worker renamed with its content's hash (a browser may keep those for a
// year), the names written into the page, the web manifest and the service worker's list
// of files to keep for offline play, and a brotli and a gzip copy beside each file.
//   node tools/web/publish.mjs --page build/web-page --icons build/web-icons --out build/web
import { createHash } from 'node:crypto';
import { mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { parseArgs } from 'node:util';
import zlib from 'node:zlib';

const { values: opts } = parseArgs({
  options: {
    page: { type: 'string', default: 'build/web-page' },
    icons: { type: 'string', default: 'build/web-icons' },
    worker: { type: 'string', default: 'app/web/sw.js' },
    out: { type: 'string', default: 'build/web' },
  },
});

const GAME_FILES = ['index.js', 'index.wasm', 'index.data'];
const ICONS = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png', 'logo.png'];
// The downloads the loading bar counts.
const COUNTED = new Set(['index.wasm', 'index.data']);
const THEME = '#2d1f73';

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const hashedName = (name, bytes) => {
  const ext = extname(name);
  return `${name.slice(0, -ext.length)}.${hashOf(bytes)}${ext}`;
};

function manifest(names) {
  const icon = (file, size, purpose) => ({ src: names[file], sizes: `${size}x${size}`, type: 'image/png', purpose });
  return JSON.stringify({
    name: 'Bubble Hatch',
    short_name: 'Bubble Hatch',
    description: 'Aim, match three and free the baby dragons.',
    start_url: './index.html',
    scope: './',
    display: 'fullscreen',
    orientation: 'portrait',
    theme_color: THEME,
    background_color: THEME,
    icons: [icon('icon-192.png', 192, 'any'), icon('icon-512.png', 512, 'any'), icon('icon-maskable-512.png', 512, 'maskable')],
  }, null, 2);
}

function compressed(bytes) {
  const { constants: c } = zlib;
  return {
    br: zlib.brotliCompressSync(bytes, {
      params: {
        [c.BROTLI_PARAM_QUALITY]: 11,
        [c.BROTLI_PARAM_LGWIN]: 24,
        [c.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
    gz: zlib.gzipSync(bytes, { level: 9 }),
  };
}

async function main() {
  await rm(opts.out, { recursive: true, force: true });
  await mkdir(opts.out, { recursive: true });
  const out = new Map();  // published name -> bytes
  const names = {};       // source name -> published name
  const files = {};       // what the page's loader reads: name and size of each
  for (const [dir, list] of [[opts.page, GAME_FILES], [opts.icons, ICONS]]) {
    for (const name of list) {
      const bytes = await readFile(join(dir, name));
      names[name] = hashedName(name, bytes);
      out.set(names[name], bytes);
      if (dir === opts.page) files[name] = { name: names[name], size: bytes.length, bar: COUNTED.has(name) };
    }
  }
  const manifestBytes = Buffer.from(manifest(names));
  names['manifest.webmanifest'] = hashedName('manifest.webmanifest', manifestBytes);
  out.set(names['manifest.webmanifest'], manifestBytes);

  let html = await readFile(join(opts.page, 'index.html'), 'utf8');
  html = html.replace(/<!-- The runtime's own script tag[^]*?-->\s*/, '');
  html = html.replace('/*@@files@@*/{}', JSON.stringify(files));
  html = html.replace(/@@([\w.-]+)@@/g, (all, name) => {
    if (!names[name]) throw new Error(`the page names ${name}, which the build did not make`);
    return names[name];
  });
  out.set('index.html', Buffer.from(html));

  // The worker keeps the page and every hashed file; its version changes with any of them.
  const kept = ['index.html', ...Object.values(names)];
  const version = hashOf(Buffer.from(kept.map((n) => `${n} ${hashOf(out.get(n))}`).join('\n')));
  const worker = (await readFile(opts.worker, 'utf8'))
    .replace("'@@version@@'", JSON.stringify(version))
    .replace("['@@files@@']", JSON.stringify(kept));
  out.set('sw.js', Buffer.from(worker));

  let wire = 0;
  for (const [name, bytes] of out) {
    await writeFile(join(opts.out, name), bytes);
    const sent = extname(name) === '.png' ? null : compressed(bytes);
    if (sent) {
      await writeFile(join(opts.out, `${name}.br`), sent.br);
      await writeFile(join(opts.out, `${name}.gz`), sent.gz);
    }
    if (name === 'index.html' || GAME_FILES.some((f) => names[f] === name)) wire += sent.br.length;
    console.log(`web: ${name.padEnd(34)} ${String(bytes.length).padStart(9)} bytes` +
      (sent ? `, ${String(sent.br.length).padStart(9)} brotli, ${String(sent.gz.length).padStart(9)} gzip` : ''));
  }
  console.log(`web: the page and the game ${(wire / 1e6).toFixed(2)} MB with brotli (the browser test measures a first visit)`);
}

await main();
