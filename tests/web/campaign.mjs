// The demo campaign played to its ending in the browser by the page itself (?autoplay), run by
// hand: it takes minutes, for the chat's contacts type and the timers count in real time.
// On the way the page is reloaded twice, as a player closing and opening the tab would: once
// while a contact is typing in the chat and once while a timer counts down (sent to the
// background first, which asks for the timer's notification, the player having allowed them). It checks that the
// ending is reached, that after each reload play goes on at the line it was at (or the one after),
// and, given the desktop's automatic run with the same answers, that every line of it was told in
// the same order (none lost or told twice in a row by the reloads; a shuffle may draw another).
//
//   node tests/web/campaign.mjs [SITE-FOLDER] [--reference TRANSCRIPT]
//       SITE-FOLDER   the built page (default build-web/site)
//       TRANSCRIPT    parlowen --headless --autoplay --seed 1's output for the same content
//   PARLOWEN_WEB_ARTIFACTS=DIR   where the console and screenshots go (default build-web/test)
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";

import { startServer } from "../../app/parlowen-web/serve.mjs";
import { PageReports, launchBrowser, openGame, pause } from "./browser.mjs";

const args = process.argv.slice(2);
const referenceAt = args.indexOf("--reference");
const reference = referenceAt >= 0 ? args.splice(referenceAt, 2)[1] : null;
const site = path.resolve(args[0] || "build-web/site");
const artifacts = path.resolve(process.env.PARLOWEN_WEB_ARTIFACTS || "build-web/test");
const CampaignMinutes = 30;
// The game's randomness (the shuffles of the script) as in the desktop's run it is compared with.
const Seed = 1;

const said = (line) => `${line.mode}|${line.speaker}|${line.text}`;

// The lines of a transcript with a line told again straight after itself (a reload resuming at
// the line it was at) counted once.
function tellingOrder(lines) {
  const order = [];
  for (const line of lines) if (order.at(-1) !== said(line)) order.push(said(line));
  return order;
}

function readReference(file) {
  return readFileSync(file, "utf8").split("\n").filter((text) => text.startsWith("{"))
    .map((text) => JSON.parse(text)).filter((event) => event.event === "line");
}

async function main() {
  mkdirSync(artifacts, { recursive: true });
  const server = await startServer(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/?autoplay=first&seed=${Seed}`;
  const { browser, profile } = await launchBrowser();
  await browser.defaultBrowserContext().overridePermissions(new URL(url).origin, ["notifications"]);
  let tracked = null;
  const started = Date.now();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    tracked = new PageReports(page);
    const ended = () => tracked.events.some((event) => event.event === "end");
    await openGame(page, url, tracked);

    // Each reload: what had been told before it, and the line told first after it.
    const reloads = [];
    const reload = async (why) => {
      const before = tracked.lines();
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(() => document.getElementById("loading").classList.contains("gone"), {
        timeout: 60_000,
      });
      reloads.push({ why, lastBefore: before.at(-1), linesBefore: before.length });
      console.log(`campaign: reloaded ${why}, after ${before.length} lines`);
    };
    const waitFor = async (what, condition) => {
      while (!condition()) {
        if (ended()) throw new Error(`the campaign ended before ${what}`);
        if (Date.now() - started > CampaignMinutes * 60_000) throw new Error(`no ${what} in ${CampaignMinutes} minutes`);
        await pause(20);
      }
    };

    // A contact's message is told as its typing begins (the bubble comes a second later).
    await waitFor("message from a contact", () => tracked.lines().some((line) => line.mode === "Messenger"));
    await reload("while a contact was typing");
    await pause(3000);
    writeFileSync(path.join(artifacts, "campaign-chat-after-reload.png"), await page.screenshot({ type: "png" }));

    const timerShown = () => tracked.events.slice(tracked.events.findLastIndex((e) => e.event === "navigated"))
      .some((event) => event.event === "panel" && /Timer/.test(event.panel) && event.shown);
    await waitFor("timer", timerShown);
    await pause(2000);
    writeFileSync(path.join(artifacts, "campaign-timer-before-reload.png"), await page.screenshot({ type: "png" }));
    // The player allowed notifications: going to the background with a timer running asks for
    // one at its end, and coming back withdraws it.
    const scheduled = () => page.evaluate(() => window.Module.parlowenNotificationTimers?.size ?? 0);
    await page.evaluate(() => window.Module._parlowen_page_visibility(0));
    const asked = await scheduled();
    await page.evaluate(() => window.Module._parlowen_page_visibility(1));
    await pause(1000);
    const left = await scheduled();
    if (asked < 1 || left !== 0)
      tracked.problems.push(`a timer's notification: ${asked} asked for in the background, ${left} left once back`);
    await reload("while a timer counted");
    await pause(1500);
    writeFileSync(path.join(artifacts, "campaign-timer-after-reload.png"), await page.screenshot({ type: "png" }));

    while (!ended()) {
      if (Date.now() - started > CampaignMinutes * 60_000) throw new Error(`no ending in ${CampaignMinutes} minutes`);
      await pause(200);
    }
    writeFileSync(path.join(artifacts, "campaign-ending.png"), await page.screenshot({ type: "png" }));
    const end = tracked.events.find((event) => event.event === "end");
    if (end.reason !== "ending") throw new Error(`the campaign ended as "${end.reason}", not at its ending`);

    const lines = tracked.lines();
    const problems = [...tracked.problems];
    for (const { why, lastBefore, linesBefore } of reloads) {
      const first = lines[linesBefore];
      if (!first) problems.push(`nothing was told after the reload ${why}`);
      else if (lastBefore && said(first) !== said(lastBefore) && lines.slice(0, linesBefore).some((l) => said(l) === said(first)))
        problems.push(`after the reload ${why} play went back to "${first.text}" (it was at "${lastBefore.text}")`);
    }
    if (reference) {
      // A reload seeds the game's randomness again, so a shuffle after it may draw another of
      // its lines: told by the same speaker in the same mode, that is no loss. A line lost or
      // told twice shifts the rest, and differs in length.
      const expected = tellingOrder(readReference(reference));
      const told = tellingOrder(lines);
      const who = (line) => line.split("|").slice(0, 2).join("|");
      const drawn = expected.filter((line, index) => told[index] !== line);
      const apart = expected.findIndex((line, index) => !told[index] || who(told[index]) !== who(line));
      if (told.length !== expected.length || apart >= 0)
        problems.push(`the lines differ from the desktop's run from line ${apart + 1}: told ` +
          `${JSON.stringify(told[apart] ?? null)}, expected ${JSON.stringify(expected[apart] ?? null)}`);
      else if (drawn.length) console.log(`campaign: ${drawn.length} lines drawn otherwise by a shuffle`);
    }
    const seconds = Math.round((Date.now() - started) / 1000);
    console.log(`campaign: the ending after ${lines.length} lines in ${seconds} s, ${reloads.length} reloads`);
    if (problems.length) throw new Error(problems.join("\n"));
    console.log("campaign: passed");
  } finally {
    if (tracked) writeFileSync(path.join(artifacts, "campaign-console.log"), tracked.log.join("\n") + "\n");
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error("campaign: " + error.message);
  process.exit(1);
});
