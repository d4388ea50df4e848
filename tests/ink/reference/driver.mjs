// Shared by the reference tools: reading a compiled story, one inkjs story whose errors are kept
// apart from its warnings, standard input read synchronously line by line, plain output.
import fs from 'node:fs';
import { Story } from 'inkjs';

export function readStoryText(file) {
  let bytes;
  try {
    bytes = fs.readFileSync(file);
  } catch (e) {
    fs.writeSync(2, `ink-play: cannot read ${file}: ${e.code || e.message}\n`);
    process.exit(2);
  }
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes).replace(/^\uFEFF/, '');
  } catch {
    return null;
  }
}

export class StdinLines {
  constructor() {
    this.pending = '';
    this.done = false;
  }

  // Next line without its end, or null at the end of input.
  next() {
    const buffer = Buffer.alloc(4096);
    for (;;) {
      const cut = this.pending.indexOf('\n');
      if (cut >= 0) {
        const line = this.pending.slice(0, cut);
        this.pending = this.pending.slice(cut + 1);
        return line.replace(/\r$/, '');
      }
      if (this.done) {
        if (this.pending === '') return null;
        const line = this.pending;
        this.pending = '';
        return line;
      }
      let count;
      try {
        count = fs.readSync(0, buffer, 0, buffer.length, null);
      } catch (e) {
        if (e.code === 'EAGAIN') continue;
        if (e.code === 'EOF') count = 0;
        else throw e;
      }
      if (count === 0) this.done = true;
      else this.pending += buffer.toString('utf8', 0, count);
    }
  }
}

export class StoryError extends Error {}

// One story instance; errors reported by the runtime become StoryError, warnings are kept aside.
export function makeStory(text) {
  const story = new Story(text);
  // No host functions are bound, so EXTERNAL functions run their ink fallbacks.
  story.allowExternalFunctionFallbacks = true;
  const errors = [];
  story.onError = (message, type) => {
    // Warnings (type 1) never stop the story.
    if (type !== 1) errors.push(message);
  };
  const check = () => {
    if (errors.length > 0) {
      const message = errors.join('; ');
      errors.length = 0;
      throw new StoryError(message);
    }
  };
  return { story, check };
}

export function write(text) {
  try {
    fs.writeSync(1, text);
  } catch (e) {
    // A reader that went away (a closed pipe) only ends the run.
    if (e.code === 'EPIPE') process.exit(0);
    throw e;
  }
}

export function out(line) {
  write(line + '\n');
}

export function errorMessage(e) {
  return e instanceof Error ? e.message : String(e);
}
