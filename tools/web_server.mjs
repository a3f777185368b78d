// A static file server for the web build, on the loopback address only. Run directly it serves
// a folder until stopped: node tools/web_server.mjs DIR [PORT]. The browser test imports it.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.json': 'application/json',
    '.pack': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1:`port` (0: any free port). Resolves to the server and its URL.
export function startServer(root, port = 0) {
    const base = resolve(root);
    const server = createServer(async (request, response) => {
        try {
            const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
            let file = normalize(join(base, path));
            if (file !== base && !file.startsWith(base + sep)) throw new Error('outside');
            if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
            // The build keeps each file compressed beside it: brotli, then gzip, where the
            // browser takes them.
            const accepts = String(request.headers['accept-encoding'] || '');
            let body = null;
            let encoding = null;
            for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
                if (body || !new RegExp(`\\b${name}\\b`).test(accepts)) continue;
                try {
                    body = await readFile(file + suffix);
                    encoding = name;
                } catch {
                    // not kept in this encoding
                }
            }
            body ??= await readFile(file);
            const headers = {
                'Content-Type': types[extname(file)] || 'application/octet-stream',
                'Content-Length': body.length,
                'Cache-Control': 'no-cache',
                'Vary': 'Accept-Encoding',
            };
            if (encoding) headers['Content-Encoding'] = encoding;
            response.writeHead(200, headers);
            response.end(body);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' });
            response.end('not found\n');
        }
    });
    return new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, '127.0.0.1', () => {
            done({ server, url: `http://127.0.0.1:${server.address().port}/` });
        });
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [root, port] = process.argv.slice(2);
    if (!root) {
        console.error('usage: node tools/web_server.mjs DIR [PORT]');
        process.exit(2);
    }
    const { url } = await startServer(root, Number(port || 8080));
    console.log(`Serving ${root} at ${url} (Ctrl-C stops it)`);
}
