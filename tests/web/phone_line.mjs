// A phone's line between the browser and the test's server, on the loopback address: every byte
// each way shares one link of `bitsPerSecond` and arrives `latencyMs` after it left, and a new
// connection takes one round trip before its first byte moves. Everything the browser fetches
// goes through it, the service worker's fetches too. The line can be cut (each connection is
// dropped as its request comes, and counted) and brought back.
import { createServer, connect } from 'node:net';

// One direction of the line: bytes leave one after another at the line's speed.
class Link {
    constructor(bitsPerSecond, latencyMs) {
        this.msPerByte = 8000 / bitsPerSecond;
        this.latencyMs = latencyMs;
        this.freeAt = 0;
    }

    // Calls `deliver` with `data` when its last byte has crossed the line.
    send(data, deliver) {
        // Pieces small enough that two downloads share the line rather than take turns.
        for (let at = 0; at < data.length; at += 8192) {
            const piece = data.subarray(at, at + 8192);
            const start = Math.max(performance.now(), this.freeAt);
            this.freeAt = start + piece.length * this.msPerByte;
            const due = this.freeAt + this.latencyMs;
            setTimeout(() => deliver(piece), Math.max(0, due - performance.now()));
        }
    }

    // Calls `then` once everything sent so far has crossed.
    after(then) {
        setTimeout(then, Math.max(0, Math.max(performance.now(), this.freeAt) + this.latencyMs - performance.now()));
    }
}

// Starts the line in front of the server at `target` (its URL). Resolves to the line, with the
// URL the browser opens.
export async function startPhoneLine(target, { bitsPerSecond = 9e6, latencyMs = 80 } = {}) {
    const upstream = new URL(target);
    const down = new Link(bitsPerSecond, latencyMs);
    const up = new Link(bitsPerSecond, latencyMs);
    const line = { requests: [], cut: false, sockets: new Set(), bytesDown: 0, deliveries: [] };
    // The bytes that had reached the browser by wall time `t` (Date.now()).
    line.bytesAt = (t) => {
        let total = 0;
        for (const [at, bytes] of line.deliveries) if (at <= t) total = bytes;
        return total;
    };
    const server = createServer((client) => {
        line.sockets.add(client);
        client.on('close', () => line.sockets.delete(client));
        client.on('error', () => {});
        let origin = null;
        let pending = [];
        let seen = '';
        // The handshake's round trip before the first byte goes; what the browser sends before
        // then waits, in order.
        let early = [];
        setTimeout(() => {
            for (const data of early) up.send(data, toOrigin);
            early = null;
        }, 2 * latencyMs);
        const toOrigin = (piece) => {
            if (origin && origin.readyState === 'open') origin.write(piece);
            else pending.push(piece);
        };
        client.on('data', (data) => {
            // The requests on this connection, by their first line.
            seen = (seen + data.toString('latin1')).slice(-4096);
            for (let m; (m = /(GET|HEAD|POST) (\S+) HTTP\/1\.[01]\r\n/.exec(seen));) {
                line.requests.push({ url: m[2], at: Date.now(), cut: line.cut });
                seen = seen.slice(m.index + m[0].length);
            }
            if (line.cut) { client.destroy(); return; }
            if (early) early.push(data);
            else up.send(data, toOrigin);
        });
        origin = connect(Number(upstream.port), upstream.hostname, () => {
            for (const piece of pending) origin.write(piece);
            pending = [];
        });
        origin.on('data', (data) => down.send(data, (piece) => {
            if (client.destroyed) return;
            client.write(piece);
            line.bytesDown += piece.length;
            line.deliveries.push([Date.now(), line.bytesDown]);
        }));
        origin.on('error', () => client.destroy());
        origin.on('close', () => down.after(() => client.end()));
        client.on('close', () => origin.destroy());
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    line.url = `http://127.0.0.1:${server.address().port}${upstream.pathname}`;
    // The line goes: what is under way breaks, and every request from now on is dropped.
    line.cutOff = () => {
        line.cut = true;
        for (const s of line.sockets) s.destroy();
    };
    line.restore = () => { line.cut = false; };
    line.close = () => new Promise((done) => {
        for (const s of line.sockets) s.destroy();
        server.close(() => done());
    });
    return line;
}
