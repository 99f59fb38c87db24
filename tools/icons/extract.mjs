#!/usr/bin/env node
// Copies the icons named in content/art/icons.txt out of the game-icons collection (npm package
// @iconify-json/game-icons, CC BY 3.0) into content/art/icons/<name>.svg, and rewrites the icon list in
// content/CREDITS.md. The SVGs are committed so the build needs no network.
//
//   npm install --prefix /tmp/icons @iconify-json/game-icons
//   node tools/icons/extract.mjs /tmp/icons/node_modules/@iconify-json/game-icons
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const pkg = process.argv[2];
if (!pkg) {
  console.error('usage: node tools/icons/extract.mjs <path to @iconify-json/game-icons>');
  process.exit(2);
}
const data = JSON.parse(fs.readFileSync(path.join(pkg, 'icons.json'), 'utf8'));
const info = JSON.parse(fs.readFileSync(path.join(pkg, 'info.json'), 'utf8'));
const version = JSON.parse(fs.readFileSync(path.join(pkg, 'package.json'), 'utf8')).version;
const names = fs.readFileSync(path.join(repo, 'content/art/icons.txt'), 'utf8')
  .split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean);

const outDir = path.join(repo, 'content/art/icons');
fs.mkdirSync(outDir, { recursive: true });
const width = data.width ?? 512;
const height = data.height ?? 512;
let missing = 0;
for (const name of names) {
  const target = data.icons[name] ?? data.icons[data.aliases?.[name]?.parent];
  if (!target) {
    console.error(`no icon "${name}" in the collection`);
    missing++;
    continue;
  }
  const w = target.width ?? width;
  const h = target.height ?? height;
  // currentColor becomes black: the renderer only uses the icon's alpha, recipes choose the colour.
  const body = target.body.replaceAll('currentColor', '#000');
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">${body}</svg>\n`;
  fs.writeFileSync(path.join(outDir, `${name}.svg`), svg);
}

// The package credits the collection as a whole (it has no per-icon authors), so that is what we list.
const author = info.author ?? {};
const license = info.license ?? {};
const credits = `# Credits

## Icons

The icons under \`content/art/icons/\` come from the **${info.name}** collection
(npm package \`@iconify-json/game-icons\` ${version}), by **${author.name ?? 'unknown'}**
(${author.url ?? ''}), licensed under **${license.title ?? license.spdx}** (${license.url ?? ''};
licence text: https://creativecommons.org/licenses/by/3.0/).
The package gives its author information for the collection as a whole, not per icon; the
individual artists are credited in the collection's own repository linked above.
The icons were recoloured, resized and combined with other shapes when drawn into the game's pictures.

Icons used (${names.length}):

${names.map((n) => `- \`${n}\``).join('\n')}

## Font

WenQuanYi Micro Hei (\`wqy-microhei.ttc\`, from the Debian package fonts-wqy-microhei), by the
WenQuanYi project, licensed under the Apache License 2.0 or GPLv3 (with font embedding exception).

## Sounds and music

All sounds and music are synthesised at build time by \`tools/art\` from the recipes in
\`content/audio/\`; they are original to this game.

## Pictures

All other pictures are drawn at build time from the recipes in \`content/art/\`.
`;
fs.writeFileSync(path.join(repo, 'content/CREDITS.md'), credits);
console.log(`wrote ${names.length - missing} icons`);
process.exit(missing ? 1 : 0);
