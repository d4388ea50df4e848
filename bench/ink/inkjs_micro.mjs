#!/usr/bin/env node
// The workload's parts on the reference runtime (inkjs) with its JIT warmed up, measured the way
// ink_bench measures ours: loading, lines of one loaded story with a fresh state per playthrough,
// saving and loading a state taken some way into the story. Prints one JSON object (microseconds;
// nanoseconds per line).
//   inkjs_micro.mjs STORY.json [SECONDS_PER_FIGURE]
import fs from 'node:fs';
import { Story } from 'inkjs';

const file = process.argv[2];
const seconds = Number(process.argv[3] || 1);
const text = fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '');

function playThrough(story, seed, counts) {
  story.state.storySeed = seed;
  for (let point = 0; ; ++point) {
    while (story.canContinue) {
      story.Continue();
      ++counts.lines;
    }
    const count = story.currentChoices.length;
    if (count === 0 || point >= 1000) break;
    story.ChooseChoiceIndex(point % count);
  }
}

// Runs fn repeatedly for about `seconds` after a warm-up of the same length (then calls `warm`);
// the calls and nanoseconds of the measured part.
function measure(fn, warm = () => {}) {
  const run = (limit) => {
    let calls = 0;
    const start = process.hrtime.bigint();
    let elapsed = 0n;
    const budget = BigInt(Math.round(limit * 1e9));
    while (elapsed < budget) {
      fn(calls++);
      elapsed = process.hrtime.bigint() - start;
    }
    return { calls, ns: Number(elapsed) };
  };
  run(seconds);
  warm();
  return run(seconds);
}

const loaded = new Story(text);

function midway() {
  const story = new Story(text);
  story.state.storySeed = 3;
  for (let point = 0; point < 12; ++point) {
    while (story.canContinue) story.Continue();
    if (story.currentChoices.length === 0) break;
    story.ChooseChoiceIndex(point % story.currentChoices.length);
  }
  while (story.canContinue) story.Continue();
  return story;
}

const load = measure(() => new Story(text));
const counts = { lines: 0 };
const lines = measure(
  (i) => {
    loaded.ResetState();
    playThrough(loaded, i % 200, counts);
  },
  () => {
    counts.lines = 0;
  },
);
const saver = midway();
const save = measure(() => saver.state.toJson());
const saved = saver.state.toJson();
const loader = midway();
const loadState = measure(() => loader.state.LoadJson(saved));
process.stdout.write(
  JSON.stringify({
    load_us: load.ns / load.calls / 1e3,
    line_ns: lines.ns / counts.lines,
    save_us: save.ns / save.calls / 1e3,
    load_state_us: loadState.ns / loadState.calls / 1e3,
  }) + '\n',
);
