// The frame time of the chat with 1,000 messages in the browser, run by hand. The page plays by
// itself to the first chat and goes to the background, which saves; the saved chat is then
// grown to 1,000 messages (its own messages over and over) and laid in the page's journal, the
// way a closing page keeps its files, and the game is opened again and continued into that chat.
// The browser's frames are timed while the chat stands and while it is dragged up and down;
// chatFrameMs (the slowest tenth of the frames while dragged) goes to measurements.json for the
// budgets.
//
//   node tests/web/chat_frames.mjs [SITE-FOLDER]      (default build-web/site)
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";

import { startServer } from "../../app/parlowen-web/serve.mjs";
import { PageReports, launchBrowser, openGame, pause, playUntil, toPage } from "./browser.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");
const artifacts = path.resolve(process.env.PARLOWEN_WEB_ARTIFACTS || "build-web/test");
const Messages = 1000;
const journalKey = "parlowen-journal:/data";
const saveFile = "/data/save.json";

// The save with the first chat's newest record grown to `count` messages (the chat's own).
function growChat(saveText, count) {
  const save = JSON.parse(saveText);
  const holders = typeof save.MSCL === "string" ? JSON.parse(save.MSCL) : save.MSCL;
  const entries = Array.isArray(holders) ? holders.map((entry) => entry.ChatHolderData) : Object.values(holders);
  const record = entries[0].ChatDataList.at(-1);
  const own = record.MessagesData.filter((message) => message.MemberName !== "_");
  const grown = [];
  // Numbered, so that the screenshots show which of them is on the screen.
  while (grown.length < count) {
    const message = own[grown.length % own.length];
    grown.push({ ...message, MessageText: `${grown.length + 1}. ${message.MessageText}` });
  }
  record.MessagesData = [...grown, ...record.MessagesData.filter((message) => message.MemberName === "_")];
  if (typeof save.MSCL === "string") save.MSCL = JSON.stringify(holders);
  return JSON.stringify(save);
}

// The intervals between the browser's frames, in ms, over `frames` frames.
function frameIntervals(page, frames) {
  return page.evaluate((frames) => new Promise((resolve) => {
    const intervals = [];
    let last = performance.now();
    requestAnimationFrame(function frame(now) {
      intervals.push(now - last);
      last = now;
      if (intervals.length < frames) requestAnimationFrame(frame);
      else resolve(intervals);
    });
  }), frames);
}

function summary(intervals) {
  const sorted = [...intervals].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = intervals.reduce((sum, value) => sum + value, 0) / intervals.length;
  return { meanMs: +mean.toFixed(1), medianMs: +at(0.5).toFixed(1), p90Ms: +at(0.9).toFixed(1), maxMs: +sorted.at(-1).toFixed(1) };
}

async function main() {
  mkdirSync(artifacts, { recursive: true });
  const server = await startServer(site, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const { browser, profile } = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const reports = new PageReports(page);
    await openGame(page, base + "?autoplay=first", reports);
    while (!reports.lines().some((line) => line.mode === "Messenger")) await pause(50);
    await pause(1500);  // the message placed in the chat
    const journal = await page.evaluate((key) => {
      window.Module._parlowen_page_visibility(0);
      return localStorage.getItem(key);
    }, journalKey);
    const files = JSON.parse(journal).files;
    if (!files[saveFile]) throw new Error(`the page kept no ${saveFile} when hidden`);
    // The copy to the database ends by dropping the journal; one laid before that would go too.
    await page.waitForFunction((key) => localStorage.getItem(key) === null, { timeout: 30_000 }, journalKey);
    const grown = growChat(files[saveFile], Messages);
    await page.evaluate((key, text, file) => localStorage.setItem(key, JSON.stringify({ files: { [file]: text } })),
      journalKey, grown, saveFile);

    const opened = reports.events.length;
    await openGame(page, base, reports);
    const chatShown = () => reports.events.slice(opened).some((event) => event.event === "panel" && event.panel === "ActiveChatPanel");
    await playUntil(page, chatShown, "the chat after the reload");
    await pause(3000);
    writeFileSync(path.join(artifacts, "chat-1000.png"), await page.screenshot({ type: "png" }));

    const standing = summary(await frameIntervals(page, 180));
    const centre = await toPage(page, { x: 540, y: 1000 });
    const measuring = frameIntervals(page, 240);
    await page.touchscreen.touchStart(centre.x, centre.y);
    for (let step = 0; step < 120; step++) {
      const offset = 120 * Math.sin(step / 10);
      await page.touchscreen.touchMove(centre.x, centre.y + offset);
      await pause(16);
    }
    await page.touchscreen.touchEnd();
    const dragged = summary(await measuring);
    writeFileSync(path.join(artifacts, "chat-1000-dragged.png"), await page.screenshot({ type: "png" }));

    console.log(`chat with ${Messages} messages, standing: ${JSON.stringify(standing)}`);
    console.log(`chat with ${Messages} messages, dragged:  ${JSON.stringify(dragged)}`);
    const file = path.join(artifacts, "measurements.json");
    let measurements = {};
    try {
      measurements = JSON.parse(readFileSync(file, "utf8"));
    } catch {
      // the browser test has not run yet
    }
    measurements.chatFrameMs = dragged.p90Ms;
    writeFileSync(file, JSON.stringify(measurements, null, 2) + "\n");
    if (reports.problems.length) throw new Error("the page reported problems:\n" + reports.problems.join("\n"));
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error("chat frames: " + error.message);
  process.exit(1);
});
