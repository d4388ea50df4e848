#!/usr/bin/env node
// Reference player: plays a compiled ink story with the pinned inkjs runtime, with the same command
// line and output as our ink-play, so that the conformance runner can compare the two transcripts.
//   ink-play.mjs [--json] [--seed N] [--reload-every-choice] [--auto N] STORY.json
import fs from 'node:fs';
import { StdinLines, StoryError, errorMessage, makeStory, out, readStoryText, write } from './driver.mjs';

const USAGE = 'usage: ink-play [--json] [--seed N] [--reload-every-choice] [--auto N] STORY.json';

function fail(code, message) {
  fs.writeSync(2, `ink-play: ${message}\n`);
  process.exit(code);
}

function parseInteger(text, option) {
  if (text === undefined || !/^-?\d+$/.test(text)) fail(2, `${option} needs an integer\n${USAGE}`);
  const value = Number(text);
  if (!Number.isSafeInteger(value) || value < -2147483648 || value > 2147483647) {
    fail(2, `${option} is out of range\n${USAGE}`);
  }
  return value;
}

function parseArguments(argv) {
  const options = { json: false, seed: null, reload: false, auto: null, file: null };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--json') options.json = true;
    else if (arg === '--reload-every-choice') options.reload = true;
    else if (arg === '--seed') options.seed = parseInteger(argv[++i], '--seed');
    else if (arg === '--auto') {
      options.auto = parseInteger(argv[++i], '--auto');
      if (options.auto < 0) fail(2, `--auto needs a count of at least 0\n${USAGE}`);
    } else if (arg.startsWith('-') && arg !== '-') fail(2, `unknown option ${arg}\n${USAGE}`);
    else if (options.file === null) options.file = arg;
    else fail(2, `more than one story file given\n${USAGE}`);
  }
  if (options.file === null) fail(2, `no story file given\n${USAGE}`);
  return options;
}

function reloadStory(text, current) {
  const saved = current.story.state.toJson();
  const fresh = makeStory(text);
  fresh.story.state.LoadJson(saved);
  fresh.check();
  return fresh;
}

function playInteractive(text, options) {
  let current = makeStory(text);
  if (options.seed !== null) current.story.state.storySeed = options.seed;
  const input = new StdinLines();
  for (;;) {
    while (current.story.canContinue) {
      const line = current.story.Continue();
      current.check();
      const tags = current.story.currentTags || [];
      if (options.json) out(JSON.stringify({ text: line, tags: [...tags] }));
      else {
        write(line);
        if (tags.length > 0) out(` # tags: ${tags.join(', ')}`);
      }
    }
    if (options.reload && current.story.currentChoices.length > 0) {
      current = reloadStory(text, current);
    }
    const choices = current.story.currentChoices;
    if (choices.length === 0) {
      out(options.json ? JSON.stringify({ end: true }) : '\nDONE.');
      return 0;
    }
    if (options.json) {
      out(JSON.stringify({ choices: choices.map((c) => ({ text: c.text, tags: [...(c.tags || [])] })) }));
    } else {
      out('');
      choices.forEach((c, i) => out(`${i + 1}: ${c.text}`));
      write('?> ');
    }
    const answer = input.next();
    if (answer === null) {
      if (options.json) out(JSON.stringify({ stop: 'eof' }));
      return 0;
    }
    const trimmed = answer.trim();
    if (!/^-?\d+$/.test(trimmed)) throw new StoryError(`not a choice number: ${JSON.stringify(answer)}`);
    current.story.ChooseChoiceIndex(Number(trimmed) - 1);
    current.check();
  }
}

function playAuto(text, options) {
  const base = options.seed === null ? 0 : options.seed;
  let lines = 0;
  let taken = 0;
  for (let run = 0; run < options.auto; ++run) {
    let current = makeStory(text);
    current.story.state.storySeed = base + run;
    // A playthrough ends at its end or right after its 1,000th choice, without reading on.
    for (let point = 0; point < 1000; ++point) {
      while (current.story.canContinue) {
        current.story.Continue();
        current.check();
        ++lines;
      }
      const count = current.story.currentChoices.length;
      if (count === 0) break;
      if (options.reload) current = reloadStory(text, current);
      current.story.ChooseChoiceIndex(point % count);
      current.check();
      ++taken;
    }
  }
  out(JSON.stringify({ playthroughs: options.auto, lines, choices: taken }));
  return 0;
}

const options = parseArguments(process.argv.slice(2));
const text = readStoryText(options.file);
let code;
try {
  if (text === null) throw new StoryError(`${options.file} is not valid UTF-8`);
  code = options.auto !== null ? playAuto(text, options) : playInteractive(text, options);
} catch (e) {
  const message = errorMessage(e);
  if (options.json || options.auto !== null) out(JSON.stringify({ error: message }));
  else fs.writeSync(2, `ink-play: ${message}\n`);
  code = 1;
}
process.exit(code);
