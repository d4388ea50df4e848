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
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";

import { startServer } from "../../app/parlowen-web/serve.mjs";
import { checkBudgets, downloadSizes } from "./budgets.mjs";
import { CanvasHeight, CanvasWidth, PageReports, launchBrowser, openGame, pause, playUntil } from "./browser.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");
const artifacts = path.resolve(process.env.PARLOWEN_WEB_ARTIFACTS || "build-web/test");

function fail(message, reports) {
  if (reports) {
    writeFileSync(path.join(artifacts, "console.log"), reports.log.join("\n") + "\n");
    console.error("browser test: the page's console is in " + path.join(artifacts, "console.log"));
  }
  throw new Error(message);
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
  // The screenshot has the device's pixels: CSS pixels times the device scale.
  const view = page.viewport();
  const pixels = view.deviceScaleFactor;
  const scale = pixels * Math.min(view.width / CanvasWidth, view.height / CanvasHeight);
  const left = (pixels * view.width - CanvasWidth * scale) / 2;
  const top = (pixels * view.height - CanvasHeight * scale) / 2;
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
  const { browser, profile } = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const reports = (openReports = new PageReports(page));

    const firstFrame = await openGame(page, url, reports);
    console.log(`browser test: first frame ${firstFrame} ms after the page was asked for`);

    // Sound waits for the first tap, as a phone's browser wants.
    const sound = () => page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext &&
      window.Module.SDL2.audioContext.state);
    const soundBeforeTap = await sound();
    if (soundBeforeTap !== "suspended") fail(`before any tap the sound was ${soundBeforeTap}, not suspended`, reports);

    // The greeting and the menus, then chapter 1: the in-person scene is looked at once it has
    // told two lines, the first choice is answered, and two more lines are awaited. On the way
    // the browser's back is taken on the chapter selection: the game goes back to its menu and
    // the page stays.
    let wentBack = false;
    const shownSince = (index, panel) => reports.events.slice(index)
      .some((event) => event.event === "panel" && event.panel === panel && event.shown);
    let answered = null;
    let linesBeforeChoice = 0;
    let stage = null;
    let story = null;
    const inPersonLines = () => reports.lines().filter((line) => line.mode === "InPerson");
    await playUntil(page, () => answered !== null && reports.lines().length >= linesBeforeChoice + 2,
      "the first choice and two lines after it", async (next) => {
        if (!wentBack && shownSince(0, "ChapterSelectPanel")) {
          wentBack = true;
          const before = reports.events.length;
          const address = page.url();
          await page.evaluate(() => history.back());
          const deadline = Date.now() + 10_000;
          while (!shownSince(before, "MainMenuScreen")) {
            if (Date.now() > deadline) fail("the browser's back did not take the game back to its menu", reports);
            await pause(100);
          }
          if (page.url() !== address) fail(`the browser's back left the page for ${page.url()}`, reports);
          const soundAfterTaps = await sound();
          if (soundAfterTaps !== "running") fail(`after the first taps the sound was ${soundAfterTaps}, not running`, reports);
          return false;
        }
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
    if (!wentBack) fail("the chapter selection was never shown", reports);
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
    await playUntil(page, () => reports.mode() === "InPerson" &&
      linesAfterChoice().some((line) => line.mode === "InPerson"), "an in-person line after the choice");
    await pause(1000);
    const memory = await page.metrics();
    const wasmMemory = await page.evaluate(() => window.Module.HEAP8.length);
    // The page goes to the background (the player switched away), which saves, and is then
    // closed: the save the page kept names every key as the desktop's does.
    const kept = await page.evaluate(() => {
      window.Module._parlowen_page_visibility(0);
      return localStorage.getItem("parlowen-journal:" + window.Module.parlowenDataDirectory);
    });
    const saved = kept && JSON.parse(kept).files["/data/save.json"];
    if (!saved) fail("going to the background kept no save", reports);
    const oddKeys = Object.keys(JSON.parse(saved)).filter((key) => !/^[A-Z]{2,8}$/.test(key));
    if (oddKeys.length || !("SSCT" in JSON.parse(saved)))
      fail(`the save has odd keys ${JSON.stringify(oddKeys)} or lacks the sound's track (SSCT)`, reports);
    const before = reports.events.length;
    await page.reload({ waitUntil: "load" });
    const navigated = reports.events.findIndex((event, index) => index >= before && event.event === "navigated");
    const lastLine = reports.events.slice(0, navigated).findLast((event) => event.event === "line");
    await page.waitForFunction(() => document.getElementById("loading").classList.contains("gone"), {
      timeout: 60_000,
    });
    await page.waitForFunction(() => window.Module && window.Module._parlowen_page_next_tap, { timeout: 10_000 });
    const afterReload = () => reports.events.slice(navigated).filter((event) => event.event === "line");
    await playUntil(page, () => afterReload().length > 0, "a line after the reload");
    const resumed = afterReload()[0];
    if (resumed.text !== lastLine.text || resumed.mode !== lastLine.mode) {
      fail(`after the reload play went on at ${JSON.stringify(resumed)}, not at ${JSON.stringify(lastLine)}`, reports);
    }
    if (reports.problems.length) fail("the page reported problems:\n" + reports.problems.join("\n"), reports);

    const measured = {
      firstFrameMs: firstFrame,
      mainMenuMs: menu.at - reports.openedAt,
      wasmMemoryBytes: wasmMemory,
      jsHeapUsedBytes: memory.JSHeapUsedSize,
      jsHeapTotalBytes: memory.JSHeapTotalSize,
    };
    writeFileSync(path.join(artifacts, "measurements.json"), JSON.stringify(measured, null, 2) + "\n");
    const budgets = checkBudgets({ ...measured, ...downloadSizes(site) });
    for (const line of budgets.lines) console.log("browser test: " + line);
    if (budgets.over) fail("the page is over its size budget (bench/web/budgets.json)", reports);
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
