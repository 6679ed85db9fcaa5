// Serves a built site with apps/web/serve.py on a free port of 127.0.0.1, for the
// browser test and the browser benchmark; resolves to {server, address}.
'use strict';
const {spawn} = require('child_process');
const path = require('path');

function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '../../apps/web/serve.py'), site, '--port', '0'],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    server.stdout.on('data', (data) => {
      const found = /open (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(data));
      if (found) resolve({server, address: found[1]});
    });
    server.on('exit', (code) => reject(new Error('the server stopped (' + code + ')')));
  });
}

module.exports = {serve};
