// Writes the source map of an ink chapter: for every text of the compiled story, its path in the
// compiled JSON and the line and column of the .ink source it was written on. The sheet tools use
// it to name the right line of a fault and to show translators each piece in its sentence; the
// compiler's own JSON carries no positions.
//
//   node ink_source_map.mjs <in.ink> <out.json>
//
// The map: {"source": "<in.ink as given>", "texts": {"<path>": [line, column], ...}}.
import fs from 'fs';
import path from 'path';
import { fileURLToPath } from 'url';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  process.stderr.write('usage: node ink_source_map.mjs <in.ink> <out.json>\n');
  process.exit(2);
}

const here = path.dirname(fileURLToPath(import.meta.url));
const inkjs = await import(path.resolve(here, '../../../node_modules/inkjs/dist/ink-full.mjs'));

const source = fs.readFileSync(input, 'utf-8').replace(/^\ufeff/, '');
const errors = [];
// INCLUDEd files are read beside the chapter, as the compiler's own command does.
const files = {
  ResolveInkFilename: (name) => path.resolve(path.dirname(input), name),
  LoadInkFileContents: (name) => fs.readFileSync(name, 'utf-8'),
};
// A warning (type 1, such as a loose end) does not stop the compiler, so it does not stop the map.
const kWarning = 1;
const onMessage = (message, type) => {
  if (type !== kWarning) errors.push(message);
};
const options = new inkjs.CompilerOptions(input, [], false, onMessage, files);
const compiler = new inkjs.Compiler(source, options);
let story = null;
try {
  story = compiler.Compile();
} catch (error) {
  if (errors.length === 0) errors.push(String(error));
}
if (!story || errors.length > 0) {
  for (const message of errors) process.stderr.write(message + '\n');
  process.exit(1);
}

const texts = {};
// Walked with a stack of its own: a deeply nested story must not exhaust the call stack.
const pending = [story.mainContentContainer];
while (pending.length > 0) {
  const container = pending.pop();
  const children = [...container.content];
  for (const [, named] of container.namedContent) {
    if (!container.content.includes(named)) children.push(named);
  }
  for (const child of children) {
    if (child.content !== undefined && child.namedContent !== undefined) {
      pending.push(child);
    } else if (typeof child.value === 'string' && child.isNewline === false) {
      const where = child.debugMetadata;
      if (where) texts[child.path.toString()] = [where.startLineNumber, where.startCharacterNumber];
    }
  }
}
fs.writeFileSync(output, JSON.stringify({ source: input, texts }));
