#!/usr/bin/env node
// Conformance runner: plays one compiled story with our ink-play and with the reference player and
// compares the transcripts, one mode per call (CTest registers one test per story and mode).
//
//   run.mjs --mode MODE --source STORY.ink --story STORY.json [--player P] [--reference R]
//           [--state-ours S] [--state-reference S]
//   run.mjs --mode malformed --case NAME --cases cases.json --story-dir DIR --player P [--state-ours S]
//
// Modes:
//   play       ink-play --json against the reference, for every input and seed of the story; once
//              without --json (the human-readable format, compared to the byte) and once played
//              interactively (each choice sent only after the choices were read)
//   reload     ink-play --json --reload-every-choice against the plain reference
//   auto       ink-play --auto 5 against the reference's --auto 5, and --auto 2 with reloads,
//              for every seed
//   departure  ink-play --json (plain and with reloads) against the hand-written .expected files
//   roundtrip  states saved by one runtime at a choice point resumed by the other, both ways, at
//              the K-th choice point and every later one
//   selfcheck  the reference against itself (reloads, auto, round trip): checks the stories and inputs
//   malformed  a broken file, a failing story, a bad command line or a damaged saved state: exit
//              code, error line, no crash, no sanitizer report and no hang
//
// A story's inputs are STORY.in and STORY.<variant>.in beside the source (one 1-based choice number
// a line); no input file means an empty input. Comment lines at the top of the source configure it:
//   // seeds: 1 2 3        seeds to play with (default 1)
//   // roundtrip: K        take part in state round trips, saving after K or more choices
// A player path ending in .mjs or .js is run with node, so the reference can stand in for ink-play.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Only a guard against hangs: generous, since sanitizer builds are slow.
const TIMEOUT_MS = 120000;

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || argv[i + 1] === undefined) usage(`bad argument ${argv[i]}`);
    options[argv[i].slice(2)] = argv[i + 1];
  }
  if (!options.mode) usage('no --mode');
  return options;
}

function usage(message) {
  console.error(`run.mjs: ${message}`);
  process.exit(2);
}

class Failure extends Error {}

function commandFor(program, args) {
  if (/\.(mjs|js)$/.test(program)) return [process.execPath, [program, ...args]];
  return [program, args];
}

// Runs a program to completion; a crash, a signal, a hang or a sanitizer report is a failure of
// its own.
function run(program, args, input = '') {
  const [command, commandArgs] = commandFor(program, args);
  const result = spawnSync(command, commandArgs, {
    input,
    encoding: 'utf8',
    timeout: TIMEOUT_MS,
    killSignal: 'SIGKILL',
    maxBuffer: 256 * 1024 * 1024,
  });
  const shown = `${path.basename(program)} ${args.join(' ')}`;
  if (result.error && result.error.code === 'ETIMEDOUT') {
    throw new Failure(`${shown}: no answer after ${TIMEOUT_MS / 1000} s (hang?)`);
  }
  // A program that exits before reading all of its input (it needed only the start) is fine.
  const closedEarly = result.error && result.error.code === 'EPIPE' && result.status !== null;
  if (result.error && !closedEarly) {
    throw new Failure(`${shown}: cannot run: ${result.error.message}`);
  }
  if (result.signal) {
    throw new Failure(`${shown}: killed by signal ${result.signal}\n${tail(result.stderr)}`);
  }
  if (/runtime error:|Sanitizer/.test(result.stderr)) {
    throw new Failure(`${shown}: the sanitizer reported a fault\n${tail(result.stderr)}`);
  }
  return { code: result.status, stdout: result.stdout, stderr: result.stderr, shown };
}

function tail(text, lines = 15) {
  return text.split('\n').slice(-lines).join('\n');
}

function splitLines(text) {
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// The comparable form of one transcript line: parsed JSON with sorted keys. Error messages differ
// between runtimes, so only the fact that an error happened there is compared.
function canonical(line) {
  let value;
  try {
    value = JSON.parse(line);
  } catch {
    return `unparsable: ${line}`;
  }
  if (value && typeof value === 'object' && !Array.isArray(value) && 'error' in value) {
    return JSON.stringify({ error: typeof value.error === 'string' && value.error.length > 0 });
  }
  return stableStringify(value);
}

function stableStringify(value) {
  if (Array.isArray(value)) return `[${value.map(stableStringify).join(',')}]`;
  if (value && typeof value === 'object') {
    const keys = Object.keys(value).sort();
    return `{${keys.map((k) => `${JSON.stringify(k)}:${stableStringify(value[k])}`).join(',')}}`;
  }
  return JSON.stringify(value);
}

// Throws on the first line where the two transcripts differ, naming it and showing both lines.
function compareLines(what, actualName, actual, expectedName, expected) {
  const count = Math.max(actual.length, expected.length);
  for (let i = 0; i < count; ++i) {
    const a = actual[i];
    const e = expected[i];
    if (a === undefined || e === undefined || canonical(a) !== canonical(e)) {
      const width = Math.max(actualName.length, expectedName.length) + 1;
      throw new Failure(
        `${what}: line ${i + 1} differs\n` +
          `  ${(actualName + ':').padEnd(width)} ${a === undefined ? '(transcript ended)' : a}\n` +
          `  ${(expectedName + ':').padEnd(width)} ${e === undefined ? '(transcript ended)' : e}`,
      );
    }
  }
}

function compareRuns(what, actualName, actual, expectedName, expected) {
  compareLines(what, actualName, splitLines(actual.stdout), expectedName, splitLines(expected.stdout));
  if (actual.code !== expected.code) {
    throw new Failure(`${what}: ${actualName} exited ${actual.code}, ${expectedName} exited ${expected.code}` +
      `\n${tail(actual.stderr)}`);
  }
}

function storyConfig(source) {
  const config = { seeds: [1], roundtrip: null };
  for (const line of fs.readFileSync(source, 'utf8').split('\n')) {
    const match = /^\s*\/\/\s*(\w+):\s*(.*)$/.exec(line);
    if (!match) {
      if (line.trim() === '') continue;
      break;
    }
    if (match[1] === 'seeds') config.seeds = match[2].trim().split(/\s+/).map(Number);
    if (match[1] === 'roundtrip') config.roundtrip = Number(match[2]);
  }
  return config;
}

// [{name, text, file}] for every input file of a story, or one empty input.
function storyInputs(source) {
  const dir = path.dirname(source);
  const base = path.basename(source).replace(/\.(ink|json)$/, '');
  const names = fs.readdirSync(dir)
    .filter((n) => n === `${base}.in` || (n.startsWith(`${base}.`) && n.endsWith('.in') &&
      !n.slice(base.length + 1, -3).includes('.')))
    .sort();
  if (names.length === 0) return [{ name: '(no input)', text: '', file: null }];
  return names.map((n) => ({ name: n, text: fs.readFileSync(path.join(dir, n), 'utf8'), file: path.join(dir, n) }));
}

function need(options, key) {
  if (!options[key]) usage(`mode ${options.mode} needs --${key}`);
  return options[key];
}

function referenceRun(options, args, input) {
  const result = run(need(options, 'reference'), args, input);
  if (result.code !== 0 || splitLines(result.stdout).some((l) => canonical(l).startsWith('{"error"'))) {
    throw new Failure(`the reference fails on ${args.join(' ')} (a fault of the story or its input):\n` +
      `${tail(result.stdout)}\n${tail(result.stderr)}`);
  }
  return result;
}

function eachPlay(options, body) {
  const source = need(options, 'source');
  const config = storyConfig(source);
  for (const input of storyInputs(source)) {
    for (const seed of config.seeds) body(input, seed, `${path.basename(source)} input ${input.name} seed ${seed}`);
  }
}

async function modePlay(options, reload) {
  const story = need(options, 'story');
  const player = need(options, 'player');
  let plainChecked = false;
  const interactive = [];
  eachPlay(options, (input, seed, what) => {
    const expected = referenceRun(options, ['--json', '--seed', String(seed), story], input.text);
    const args = ['--json', '--seed', String(seed), ...(reload ? ['--reload-every-choice'] : []), story];
    compareRuns(`${what}${reload ? ' with reloads' : ''}`, 'ink-play', run(player, args, input.text),
      'reference', expected);
    if (!reload && !plainChecked) {
      // The human-readable format once per story, to the byte.
      plainChecked = true;
      const plainArgs = ['--seed', String(seed), story];
      comparePlain(`${what} without --json`, run(player, plainArgs, input.text),
        run(need(options, 'reference'), plainArgs, input.text));
      interactive.push({ what, args, input, expected });
    }
  });
  for (const { what, args, input, expected } of interactive) {
    const lines = input.text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    compareRuns(`${what} played interactively`, 'ink-play', await runInteractive(player, args, lines),
      'reference', expected);
  }
}

// Plays as an interactive host does: each choice number is written only once the choices line has
// been read, so a player that does not flush its output before reading stalls here.
function runInteractive(program, args, inputLines) {
  const [command, commandArgs] = commandFor(program, args);
  return new Promise((resolve, reject) => {
    const child = spawn(command, commandArgs, { stdio: ['pipe', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    let pending = '';
    let next = 0;
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Failure(`${path.basename(program)} ${args.join(' ')} played interactively: no output after ` +
        `${TIMEOUT_MS / 1000} s, the last line read was ${JSON.stringify(stdout.split('\n').slice(-2)[0])} ` +
        '(is the output flushed before reading a choice?)'));
    }, TIMEOUT_MS);
    child.stdin.on('error', () => {});
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      pending += chunk;
      let cut;
      while ((cut = pending.indexOf('\n')) >= 0) {
        const line = pending.slice(0, cut);
        pending = pending.slice(cut + 1);
        if (!line.startsWith('{"choices"') && !canonical(line).startsWith('{"choices"')) continue;
        if (next < inputLines.length) child.stdin.write(`${inputLines[next++]}\n`);
        else child.stdin.end();
      }
    });
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    child.on('close', (code, signal) => {
      clearTimeout(timer);
      if (signal) reject(new Failure(`${path.basename(program)} killed by signal ${signal}\n${tail(stderr)}`));
      else resolve({ code, stdout, stderr });
    });
  });
}

function comparePlain(what, actual, expected) {
  if (actual.stdout === expected.stdout && actual.code === expected.code) return;
  const a = actual.stdout.split('\n');
  const e = expected.stdout.split('\n');
  let i = 0;
  while (i < a.length && i < e.length && a[i] === e[i]) ++i;
  if (i === a.length && i === e.length) {
    throw new Failure(`${what}: ink-play exited ${actual.code}, the reference exited ${expected.code}`);
  }
  throw new Failure(`${what}: line ${i + 1} differs\n` +
    `  ink-play:  ${a[i] === undefined ? '(output ended)' : JSON.stringify(a[i])}\n` +
    `  reference: ${e[i] === undefined ? '(output ended)' : JSON.stringify(e[i])}`);
}

function modeAuto(options) {
  const story = need(options, 'story');
  const player = need(options, 'player');
  for (const seed of storyConfig(need(options, 'source')).seeds) {
    const args = ['--auto', '5', '--seed', String(seed), story];
    const expected = referenceRun(options, args);
    compareRuns(`${path.basename(options.source)} --auto 5 seed ${seed}`, 'ink-play', run(player, args),
      'reference', expected);
    // Fewer playthroughs with reloads: a reload before each of up to 1000 choices is slow enough.
    const reloadArgs = ['--auto', '2', '--seed', String(seed), story];
    compareRuns(`${path.basename(options.source)} --auto 2 seed ${seed} with reloads`, 'ink-play',
      run(player, ['--reload-every-choice', ...reloadArgs]), 'reference', referenceRun(options, reloadArgs));
  }
}

function modeDeparture(options) {
  const story = need(options, 'story');
  const player = need(options, 'player');
  const source = need(options, 'source');
  const seed = storyConfig(source).seeds[0];
  for (const input of storyInputs(source)) {
    const expectedFile = input.file ? input.file.replace(/\.in$/, '.expected') : source.replace(/\.ink$/, '.expected');
    const expected = { code: 0, stdout: fs.readFileSync(expectedFile, 'utf8'), stderr: '' };
    for (const reload of [false, true]) {
      const args = ['--json', '--seed', String(seed), ...(reload ? ['--reload-every-choice'] : []), story];
      compareRuns(`${path.basename(source)} input ${input.name}${reload ? ' with reloads' : ''}`, 'ink-play',
        run(player, args, input.text), path.basename(expectedFile), expected);
    }
  }
}

// Saves at a choice point with one runtime's state tool, resumes with the other's, and checks both
// halves against the reference's whole transcript; at the K-th choice point and every later one.
function roundTrip(options, saverName, saver, loaderName, loader) {
  const story = need(options, 'story');
  const source = need(options, 'source');
  const config = storyConfig(source);
  if (config.roundtrip === null) usage(`${source} has no roundtrip line`);
  const input = storyInputs(source)[0];
  const seed = config.seeds[0];
  const whole = splitLines(referenceRun(options, ['--json', '--seed', String(seed), story], input.text).stdout);
  const seams = [];
  whole.forEach((line, i) => {
    if (canonical(line).startsWith('{"choices"')) seams.push(i);
  });
  if (seams.length <= config.roundtrip) {
    usage(`${source}: the input reaches no choice point after ${config.roundtrip} choices`);
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ink-roundtrip-'));
  try {
    for (let k = config.roundtrip; k < seams.length; ++k) {
      const seam = seams[k];
      const stateFile = path.join(dir, `state-${k}.json`);
      const what = `${path.basename(source)} saved by ${saverName} after ${k} choices`;
      const saved = run(saver, [story, '--seed', String(seed), '--save-after', String(k), stateFile], input.text);
      compareRuns(`${what}, before saving`, saverName, saved, 'reference',
        { code: 0, stdout: whole.slice(0, seam + 1).join('\n') + '\n' });
      if (!fs.existsSync(stateFile)) throw new Failure(`${what}: no state file written`);
      const rest = input.text.split('\n').slice(k).join('\n');
      const resumed = run(loader, [story, '--load', stateFile], rest);
      compareRuns(`${what}, resumed by ${loaderName}`, loaderName, resumed, 'reference',
        { code: 0, stdout: whole.slice(seam).join('\n') + '\n' });
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function modeRoundtrip(options) {
  const ours = need(options, 'state-ours');
  const theirs = need(options, 'state-reference');
  roundTrip(options, 'reference', theirs, 'ours', ours);
  roundTrip(options, 'ours', ours, 'reference', theirs);
}

function modeSelfcheck(options) {
  const story = need(options, 'story');
  const reference = need(options, 'reference');
  eachPlay(options, (input, seed, what) => {
    const plain = referenceRun(options, ['--json', '--seed', String(seed), story], input.text);
    const reloaded = run(reference, ['--json', '--seed', String(seed), '--reload-every-choice', story], input.text);
    compareRuns(`${what} with reloads`, 'reference reloaded', reloaded, 'reference', plain);
  });
  for (const seed of storyConfig(options.source).seeds) referenceRun(options, ['--auto', '5', '--seed', String(seed), story]);
  if (storyConfig(options.source).roundtrip !== null && options['state-reference']) {
    roundTrip(options, 'reference', options['state-reference'], 'reference', options['state-reference']);
  }
}

// Deeply nested arrays: a loader that recurses without a limit overflows its stack on this.
function generated(kind, dir) {
  const file = path.join(dir, `${kind}.json`);
  if (kind === 'nesting') {
    const depth = 100000;
    fs.writeFileSync(file, `{"inkVersion":21,"root":${'['.repeat(depth)}${']'.repeat(depth)},"listDefs":{}}`);
  } else {
    usage(`unknown generated case ${kind}`);
  }
  return file;
}

function modeMalformed(options) {
  const name = need(options, 'case');
  const casesFile = need(options, 'cases');
  const entry = JSON.parse(fs.readFileSync(casesFile, 'utf8'))[name];
  if (!entry) usage(`no case ${name} in ${casesFile}`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ink-malformed-'));
  try {
    let file;
    if (entry.file) file = path.join(path.dirname(casesFile), entry.file);
    else if (entry.story) file = path.join(need(options, 'story-dir'), `${entry.story}.json`);
    else if (entry.generate) file = generated(entry.generate, dir);
    else file = path.join(dir, 'missing.json');
    // A damaged saved state is loaded by our state tool; everything else is played by ink-play.
    const [program, args] = entry.state
      ? [need(options, 'state-ours'), [file, '--load', path.join(path.dirname(casesFile), entry.state)]]
      : [need(options, 'player'), (entry.args || ['--json', '{story}']).map((a) => (a === '{story}' ? file : a))];
    const result = run(program, args, entry.input || '');
    const what = `${name} (${entry.about})`;
    const allowed = Array.isArray(entry.exit) ? entry.exit : [entry.exit];
    if (!allowed.includes(result.code)) {
      throw new Failure(`${what}: exited ${result.code}, expected ${allowed.join(' or ')}\n` +
        `stdout:\n${tail(result.stdout)}\nstderr:\n${tail(result.stderr)}`);
    }
    if (result.code === 1) {
      const lines = splitLines(result.stdout);
      let last = null;
      try {
        last = JSON.parse(lines[lines.length - 1]);
      } catch {
        // reported below
      }
      if (!last || typeof last.error !== 'string' || last.error === '') {
        throw new Failure(`${what}: the last line is not {"error":MESSAGE}: ${lines[lines.length - 1]}`);
      }
      if (entry.match && !new RegExp(entry.match, 'i').test(last.error)) {
        throw new Failure(`${what}: the error does not name the problem (/${entry.match}/i): ${last.error}`);
      }
    } else if (result.code === 2 && result.stderr.trim() === '') {
      throw new Failure(`${what}: exited ${result.code} without a message on standard error`);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const modes = {
  play: (o) => modePlay(o, false),
  reload: (o) => modePlay(o, true),
  auto: modeAuto,
  departure: modeDeparture,
  roundtrip: modeRoundtrip,
  selfcheck: modeSelfcheck,
  malformed: modeMalformed,
};

const options = parseArguments(process.argv.slice(2));
if (!modes[options.mode]) usage(`unknown mode ${options.mode}`);
try {
  await modes[options.mode](options);
} catch (e) {
  if (!(e instanceof Failure)) throw e;
  console.error(e.message);
  process.exit(1);
}
