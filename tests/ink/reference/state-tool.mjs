#!/usr/bin/env node
// Saves or resumes a story state with the reference runtime, for state round trips between runtimes.
//   state-tool.mjs STORY.json --seed N --save-after K STATE_OUT   play K choices from standard input,
//        print up to and including the next choice point, write the state there and stop
//   state-tool.mjs STORY.json --load STATE_IN   load the state and go on like ink-play --json
// Output lines are those of ink-play --json.
import fs from 'node:fs';
import { StdinLines, StoryError, errorMessage, makeStory, out, readStoryText } from './driver.mjs';

const USAGE = 'usage: state-tool STORY.json (--seed N --save-after K STATE_OUT | --load STATE_IN)';

function parseArguments(argv) {
  const options = { file: null, seed: 0, saveAfter: null, saveTo: null, loadFrom: null };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--seed') options.seed = Number(argv[++i]);
    else if (arg === '--save-after') {
      options.saveAfter = Number(argv[++i]);
      options.saveTo = argv[++i];
    } else if (arg === '--load') options.loadFrom = argv[++i];
    else if (options.file === null) options.file = arg;
    else options.file = undefined;
  }
  const bad = (n) => n === undefined || Number.isNaN(n);
  if (!options.file || bad(options.seed) || (options.saveTo === null) === (options.loadFrom === null) ||
      (options.saveTo !== null && (bad(options.saveAfter) || !options.saveTo))) {
    fs.writeSync(2, `${USAGE}\n`);
    process.exit(2);
  }
  return options;
}

function run(options) {
  const text = readStoryText(options.file);
  if (text === null) throw new StoryError(`${options.file} is not valid UTF-8`);
  const current = makeStory(text);
  if (options.loadFrom !== null) {
    current.story.state.LoadJson(fs.readFileSync(options.loadFrom, 'utf8'));
    current.check();
  } else {
    current.story.state.storySeed = options.seed;
  }
  const input = new StdinLines();
  for (let taken = 0; ; ++taken) {
    while (current.story.canContinue) {
      const line = current.story.Continue();
      current.check();
      out(JSON.stringify({ text: line, tags: [...(current.story.currentTags || [])] }));
    }
    const choices = current.story.currentChoices;
    if (choices.length === 0) {
      out(JSON.stringify({ end: true }));
      return 0;
    }
    out(JSON.stringify({ choices: choices.map((c) => ({ text: c.text, tags: [...(c.tags || [])] })) }));
    if (options.saveTo !== null && taken === options.saveAfter) {
      fs.writeFileSync(options.saveTo, current.story.state.toJson());
      return 0;
    }
    const answer = input.next();
    if (answer === null) {
      out(JSON.stringify({ stop: 'eof' }));
      return 0;
    }
    current.story.ChooseChoiceIndex(Number(answer.trim()) - 1);
    current.check();
  }
}

const options = parseArguments(process.argv.slice(2));
let code;
try {
  code = run(options);
} catch (e) {
  out(JSON.stringify({ error: errorMessage(e) }));
  code = 1;
}
process.exit(code);
