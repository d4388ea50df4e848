// The game in a real browser: the built page (build-web/site) served on 127.0.0.1 and opened in
// the installed Chromium, headless, in a phone-sized touch viewport. It taps like a person
// through the greeting and the menus into chapter 1, answers the first choice, checks the lines
// the page reported, reloads and checks that play resumes at the same line, and checks that the
// in-person scene is drawn.
//
//   node tests/web/browser_test.mjs [SITE-FOLDER]     (default build-web/site)
//   PARLOWEN_CHROMIUM=/path/to/chromium               the browser (default: chromium on PATH)
//   PARLOWEN_WEB_ARTIFACTS=DIR                        where screenshots and measurements go
//                                                     (default build-web/test)
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

import { startServer } from "../../app/parlowen-web/serve.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");
const artifacts = path.resolve(process.env.PARLOWEN_WEB_ARTIFACTS || "build-web/test");
const CanvasWidth = 1080;
const CanvasHeight = 1920;

function findChromium() {
  if (process.env.PARLOWEN_CHROMIUM) return process.env.PARLOWEN_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", 'command -v "$0"', name], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium found on PATH (scripts/setup installs it; PARLOWEN_CHROMIUM names another)");
}

// What the page reported: the transcript's JSON lines and everything else the console said.
class PageReports {
  constructor(page) {
    this.events = [];
    this.problems = [];
    this.log = [];
    page.on("console", (message) => this.take(message.type(), message.text()));
    page.on("pageerror", (error) => this.problems.push("page error: " + error.message));
    // Where a new page begins: the lines before it are the previous visit's.
    page.on("framenavigated", (frame) => {
      if (frame === page.mainFrame()) this.events.push({ event: "navigated" });
    });
  }
  // The story mode the last event put the game in.
  mode() {
    const last = this.events.findLast((event) => event.event === "mode");
    return last ? last.mode : null;
  }
  take(type, text) {
    this.log.push(`[${type}] ${text}`);
    if (text.startsWith("{")) {
      try {
        this.events.push({ ...JSON.parse(text), at: Date.now() });
        return;
      } catch {
        // not a transcript line
      }
    }
    if (/parlowen: (error|warning):/i.test(text) || type === "error") this.problems.push(text);
  }
  lines() {
    return this.events.filter((event) => event.event === "line");
  }
}

function fail(message, reports) {
  if (reports) {
    writeFileSync(path.join(artifacts, "console.log"), reports.log.join("\n") + "\n");
    console.error("browser test: the page's console is in " + path.join(artifacts, "console.log"));
  }
  throw new Error(message);
}

// A canvas point to the page's CSS pixels: the game keeps the 1080x1920 canvas whole, centred.
async function toPage(page, point) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
  });
  const scale = Math.min(box.width / CanvasWidth, box.height / CanvasHeight);
  return {
    x: box.left + (box.width - CanvasWidth * scale) / 2 + point.x * scale,
    y: box.top + (box.height - CanvasHeight * scale) / 2 + point.y * scale,
  };
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Taps what a player would tap next until `done()` holds; a tap counts once the game took it
// (a few frames later). `onTap` sees each tap before it is made.
async function playUntil(page, reports, done, what, onTap = () => {}) {
  const deadline = Date.now() + 90_000;
  while (!done()) {
    if (Date.now() > deadline) fail(`timed out waiting for ${what}`, reports);
    const next = await page.evaluate(() => window.Module.parlowenNextTap());
    if (next.x === undefined) {
      await pause(100);
      continue;
    }
    await onTap(next);
    const point = await toPage(page, next);
    await page.touchscreen.tap(point.x, point.y);
    await pause(250);
  }
}

async function openGame(page, url, reports) {
  const started = (reports.openedAt = Date.now());
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.getElementById("loading").classList.contains("gone"), {
    timeout: 60_000,
  });
  const firstFrame = Date.now() - started;
  await page.waitForFunction(() => window.Module && window.Module._parlowen_page_next_tap, { timeout: 10_000 });
  return firstFrame;
}

// Statistics of a region of a PNG, read back in the page's own 2D canvas.
async function regionStats(page, png, regions) {
  return page.evaluate(
    async (data, regions) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(image, 0, 0);
      return regions.map(({ x, y, width, height }) => {
        const pixels = context.getImageData(x, y, width, height).data;
        const colours = new Set();
        let sum = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          const luma = 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];
          sum += luma;
          colours.add((pixels[i] >> 4) * 256 + (pixels[i + 1] >> 4) * 16 + (pixels[i + 2] >> 4));
        }
        return { mean: sum / (pixels.length / 4), colours: colours.size };
      });
    },
    png.toString("base64"),
    regions,
  );
}

// The in-person scene as the player sees it, kept as in-person.png: the stage above the story
// column and the story column with the speech box.
async function lookAtInPersonScene(page) {
  await pause(500);
  const shot = await page.screenshot({ type: "png" });
  writeFileSync(path.join(artifacts, "in-person.png"), shot);
  const view = page.viewport();
  const scale = Math.min(view.width / CanvasWidth, view.height / CanvasHeight);
  const left = (view.width - CanvasWidth * scale) / 2;
  const top = (view.height - CanvasHeight * scale) / 2;
  const region = (x, y, width, height) => ({
    x: Math.round(left + x * scale), y: Math.round(top + y * scale),
    width: Math.round(width * scale), height: Math.round(height * scale),
  });
  return regionStats(page, shot, [region(0, 200, 1080, 900), region(40, 1350, 1000, 500)]);
}

let openReports = null;

async function main() {
  mkdirSync(artifacts, { recursive: true });
  const server = await startServer(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(path.join(os.tmpdir(), "parlowen-browser-"));
  const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args,
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 412, height: 892, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const reports = (openReports = new PageReports(page));

    const firstFrame = await openGame(page, url, reports);
    console.log(`browser test: first frame ${firstFrame} ms after the page was asked for`);

    // The greeting and the menus, then chapter 1: the in-person scene is looked at once it has
    // told two lines, the first choice is answered, and two more lines are awaited.
    let answered = null;
    let linesBeforeChoice = 0;
    let stage = null;
    let story = null;
    const inPersonLines = () => reports.lines().filter((line) => line.mode === "InPerson");
    await playUntil(page, reports, () => answered !== null && reports.lines().length >= linesBeforeChoice + 2,
      "the first choice and two lines after it", async (next) => {
        if (!stage && reports.mode() === "InPerson" && inPersonLines().length >= 2) {
          [stage, story] = await lookAtInPersonScene(page);
        }
        if (next.choices && answered === null) {
          answered = next.choices[0];
          linesBeforeChoice = reports.lines().length;
        }
      });
    const menu = reports.events.find((event) => event.event === "panel" && event.panel === "MainMenuScreen");
    if (!menu) fail("the main menu was never shown", reports);
    if (inPersonLines().length < 2) fail("fewer than two in-person lines were reported", reports);
    if (!stage) fail("the in-person scene was never on the screen with two lines told", reports);
    if (stage.colours < 4) fail(`the scene above the story column is blank (${JSON.stringify(stage)})`, reports);
    if (story.colours < 3) fail(`the story column shows no text (${JSON.stringify(story)})`, reports);
    for (const line of reports.lines()) {
      if (typeof line.text !== "string" || line.text.length === 0) fail("an empty line: " + JSON.stringify(line), reports);
    }
    console.log(`browser test: ${reports.lines().length} lines, answered "${answered}"`);

    // Closing the page and opening it again resumes at the same line. In person a line stays
    // until it is tapped on (the chat's contacts type on by themselves): played until then.
    const linesAfterChoice = () => reports.lines().slice(linesBeforeChoice);
    await playUntil(page, reports, () => reports.mode() === "InPerson" &&
      linesAfterChoice().some((line) => line.mode === "InPerson"), "an in-person line after the choice");
    await pause(1000);
    const memory = await page.metrics();
    const wasmMemory = await page.evaluate(() => window.Module.HEAP8.length);
    const before = reports.events.length;
    await page.reload({ waitUntil: "load" });
    const navigated = reports.events.findIndex((event, index) => index >= before && event.event === "navigated");
    const lastLine = reports.events.slice(0, navigated).findLast((event) => event.event === "line");
    await page.waitForFunction(() => document.getElementById("loading").classList.contains("gone"), {
      timeout: 60_000,
    });
    await page.waitForFunction(() => window.Module && window.Module._parlowen_page_next_tap, { timeout: 10_000 });
    const afterReload = () => reports.events.slice(navigated).filter((event) => event.event === "line");
    await playUntil(page, reports, () => afterReload().length > 0, "a line after the reload");
    const resumed = afterReload()[0];
    if (resumed.text !== lastLine.text || resumed.mode !== lastLine.mode) {
      fail(`after the reload play went on at ${JSON.stringify(resumed)}, not at ${JSON.stringify(lastLine)}`, reports);
    }
    if (reports.problems.length) fail("the page reported problems:\n" + reports.problems.join("\n"), reports);

    writeFileSync(path.join(artifacts, "measurements.json"), JSON.stringify({
      firstFrameMs: firstFrame,
      mainMenuMs: menu.at - reports.openedAt,
      wasmMemoryBytes: wasmMemory,
      jsHeapUsedBytes: memory.JSHeapUsedSize,
      jsHeapTotalBytes: memory.JSHeapTotalSize,
    }, null, 2) + "\n");
    writeFileSync(path.join(artifacts, "console.log"), reports.log.join("\n") + "\n");
    console.log(`browser test: resumed at "${resumed.text}"; passed`);
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  if (openReports) writeFileSync(path.join(artifacts, "console.log"), openReports.log.join("\n") + "\n");
  console.error("browser test: " + error.message);
  process.exit(1);
});
