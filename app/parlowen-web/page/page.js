// The page around the game: the loading bar until the first frame, sound and the notification
// question after the first tap (the browser allows neither before one), and the game told when
// the page is hidden or shown so that it saves and counts the time away as on a phone.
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
  window.addEventListener("error", (event) => console.error("parlowen: error: " + event.message));

  // Sound and the notification question wait for the first tap or key.
  let answered = false;
  function firstGesture() {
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
