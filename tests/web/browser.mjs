// What the browser tests share: the installed Chromium started headless, the page's reports
// (the transcript's JSON lines and everything else its console said), canvas points turned
// into the page's own, and the page opened up to its first frame.
import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const CanvasWidth = 1080;
export const CanvasHeight = 1920;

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
export class PageReports {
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

// A canvas point to the page's CSS pixels: the game keeps the 1080x1920 canvas whole, centred.
export async function toPage(page, point) {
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

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Taps what a player would tap next until `done()` holds; a tap counts once the game took it
// (a few frames later). `onTap` sees each tap before it is made, and false from it skips the tap.
export async function playUntil(page, done, what, onTap = () => {}) {
  const deadline = Date.now() + 90_000;
  while (!done()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    const next = await page.evaluate(() => window.Module.parlowenNextTap());
    if (next.x === undefined) {
      await pause(100);
      continue;
    }
    if ((await onTap(next)) === false) continue;
    const point = await toPage(page, next);
    await page.touchscreen.tap(point.x, point.y);
    await pause(250);
  }
}

// Chromium headless with software drawing, a fresh profile (removed by the caller) and sound
// that waits for a tap as on a phone.
export async function launchBrowser() {
  const profile = mkdtempSync(path.join(os.tmpdir(), "parlowen-browser-"));
  const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
  return { browser, profile };
}

// Opens the page and waits for its first frame and the game's hooks; the time to that frame.
export async function openGame(page, url, reports) {
  const started = (reports.openedAt = Date.now());
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.getElementById("loading").classList.contains("gone"), {
    timeout: 60_000,
  });
  const firstFrame = Date.now() - started;
  await page.waitForFunction(() => window.Module && window.Module._parlowen_page_next_tap, { timeout: 10_000 });
  return firstFrame;
}

