// The page around the game: the loading bar until the first frame, sound and the notification
// question after the first tap (the browser allows neither before one), the browser's back as
// the game's back, and the game told when the page is hidden or shown so that it saves and
// counts the time away as on a phone. ?autoplay[=first|cycle|random:SEED] lets it play by
// itself, ?seed=N repeats its randomness.
(function () {
  "use strict";
  const started = performance.now();
  const bar = document.querySelector("#loading > div");
  const loading = document.getElementById("loading");

  function showProblem(text) {
    const problem = document.getElementById("problem");
    problem.textContent = text;
    problem.hidden = false;
    loading.classList.add("gone");
  }

  const Module = (window.Module = {
    canvas: document.getElementById("canvas"),
    parlowenDataDirectory: "/data",
    // "Downloading data... (done/total)" from the toolchain's loader moves the bar.
    setStatus(text) {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (progress && Number(progress[2]) > 0) bar.style.width = (100 * progress[1]) / progress[2] + "%";
    },
    parlowenFirstFrame() {
      bar.style.width = "100%";
      loading.classList.add("gone");
      performance.mark("parlowen-first-frame");
      console.info("parlowen: first frame drawn " + Math.round(performance.now() - started) + " ms after the page started");
    },
    onAbort(what) {
      showProblem("The game stopped: " + what);
    },
  });
  const asked = new URLSearchParams(location.search);
  Module.arguments = [];
  if (asked.has("autoplay")) Module.arguments.push("--autoplay", asked.get("autoplay") || "first");
  if (asked.has("seed")) Module.arguments.push("--seed", asked.get("seed"));
  window.addEventListener("error", (event) => console.error("parlowen: error: " + event.message));

  // The browser's back (a phone's back gesture) goes to the game while it has a back or close
  // button on the screen; with none, it leaves the page. The page's own history entry is made at
  // the first tap: one made before any is skipped by the browser's back.
  const ownEntry = { parlowen: "game" };
  function keepOwnEntry() {
    if (!(history.state && history.state.parlowen)) history.pushState(ownEntry, "");
  }
  window.addEventListener("popstate", (event) => {
    if (event.state && event.state.parlowen) return;  // forward, into the page's own entry
    if (Module._parlowen_page_back && Module._parlowen_page_back()) history.pushState(ownEntry, "");
    else history.back();
  });

  // Sound and the notification question wait for the first tap or key. Some browsers let a
  // page's sound start before one: the game's is held silent until then in every browser.
  let tapped = false;
  let answered = false;
  (function holdSound() {
    if (tapped) return;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "running") audio.suspend();
    requestAnimationFrame(holdSound);
  })();
  function firstGesture() {
    tapped = true;
    keepOwnEntry();
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
    if (!answered && Module.parlowenAskForNotifications && typeof Notification !== "undefined" &&
        Notification.permission === "default") {
      answered = true;
      Notification.requestPermission();
    }
    if (audio && audio.state !== "suspended" && (answered || !Module.parlowenAskForNotifications)) {
      for (const kind of ["pointerup", "touchend", "keydown"]) window.removeEventListener(kind, firstGesture, true);
    }
  }
  for (const kind of ["pointerup", "touchend", "keydown"]) window.addEventListener(kind, firstGesture, true);

  // Hidden or closed: the game goes to the background and its files are kept at once.
  function tellVisibility(visible) {
    if (Module._parlowen_page_visibility) Module._parlowen_page_visibility(visible ? 1 : 0);
  }
  document.addEventListener("visibilitychange", () => tellVisibility(document.visibilityState === "visible"));
  window.addEventListener("pagehide", () => tellVisibility(false));
  window.addEventListener("pageshow", (event) => { if (event.persisted) tellVisibility(true); });

  // For an automatic player outside the page (the browser test): what a player would tap next.
  Module.parlowenNextTap = () => JSON.parse(Module.UTF8ToString(Module._parlowen_page_next_tap()));
})();
