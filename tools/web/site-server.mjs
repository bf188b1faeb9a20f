// Serves the published page folder (build/web) over HTTP as a static host should: the
// brotli or gzip copy beside a file when the browser takes it, the types a browser needs
// to stream-compile the wasm and install the app, a year's cache for the content-hashed
// files and a check on every visit for the rest. `make web-serve` runs it; the browser
// test imports it.
//   node tools/web/site-server.mjs [--root build/web] [--host 127.0.0.1] [--port 8080]
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { basename, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

// Precompressed copies, best first, by the suffix the publish step gives them.
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

/// Whether a file name carries its content's hash (name.0123456789ab.ext, as the publish
/// step writes them): such a file never changes under its name.
export const isHashedName = (name) => /\.[0-9a-f]{12}\.[a-z0-9]+$/.test(name);

// The file a request path names inside root, or null for one that climbs out of it.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = resolve(join(root, path.endsWith('/') ? path + 'index.html' : path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// The encodings the request takes, from its Accept-Encoding header (q=0 refuses one).
export function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

async function fileInfo(path) {
  const info = await stat(path).catch(() => null);
  return info && info.isFile() ? info : null;
}

// The copy of file to send: the best precompressed one the browser takes, else the file.
async function chooseCopy(file, acceptHeader) {
  const taken = acceptedEncodings(acceptHeader);
  for (const e of ENCODINGS) {
    if (!taken.has(e.name) && !taken.has('*')) continue;
    const info = await fileInfo(file + e.suffix);
    if (info) return { path: file + e.suffix, info, encoding: e.name };
  }
  const info = await fileInfo(file);
  return info && { path: file, info, encoding: null };
}

function headersFor(file, copy) {
  const name = basename(file);
  const headers = {
    'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
    'Content-Length': copy.info.size,
    'Cache-Control': isHashedName(name) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'Vary': 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
  // The service worker may control the whole page folder from where it stands.
  if (name === 'sw.js') headers['Service-Worker-Allowed'] = './';
  return headers;
}

/// Starts serving folder on host:port (port 0: one the system picks); resolves to
/// { url, port, bytesSent(), close() } once it listens. log hears one line a request when given.
export async function serveFolder(folder, { host = '127.0.0.1', port = 0, log } = {}) {
  const root = resolve(folder);
  const server = createServer(async (req, res) => {
    const file = fileFor(root, new URL(req.url, 'http://localhost').pathname);
    const copy = file && (await chooseCopy(file, req.headers['accept-encoding']));
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    } else if (!copy) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    } else {
      res.writeHead(200, headersFor(file, copy));
      if (req.method === 'HEAD') res.end();
      else createReadStream(copy.path).pipe(res);
    }
    log?.(`${req.method} ${req.url} ${res.statusCode}${copy?.encoding ? ` ${copy.encoding}` : ''}`);
  });
  // Bytes written to every connection, headers and all: what went over the wire.
  let sentByClosed = 0;
  const open = new Set();
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      sentByClosed += socket.bytesWritten;
      open.delete(socket);
    });
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, ok);
  });
  const bound = server.address().port;
  return {
    url: `http://${host.includes(':') ? `[${host}]` : host}:${bound}/`,
    port: bound,
    bytesSent: () => [...open].reduce((n, socket) => n + socket.bytesWritten, sentByClosed),
    close: () =>
      new Promise((ok) => {
        server.close(ok);
        server.closeAllConnections();
      }),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const { values } = parseArgs({
    options: {
      root: { type: 'string', default: 'build/web' },
      host: { type: 'string', default: '127.0.0.1' },
      port: { type: 'string', default: '8080' },
    },
  });
  if (!(await fileInfo(join(values.root, 'index.html')))) {
    console.error(`web-serve: no ${join(values.root, 'index.html')} yet; run make web first`);
    process.exit(1);
  }
  const site = await serveFolder(values.root, { host: values.host, port: Number(values.port) });
  console.log(`web-serve: ${site.url} (Ctrl-C stops)`);
}
