// The browser suites' steps: each step runs, says "ok", "skip" or "FAILED"
// with its time, and the suite ends with its count and an exit status.

const results = [];

// Thrown by a step that cannot run in this build: counted apart, not failed.
export class Skip extends Error {}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

export async function step(name, body) {
  const t0 = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok     ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    if (e instanceof Skip) {
      results.push({ name, ok: true, skipped: true });
      console.log(`skip   ${name}: ${e.message}`);
      return;
    }
    results.push({ name, ok: false });
    console.log(`FAILED ${name}: ${e.stack || e}`);
  }
}

// Prints "SUITE: shots in OUT" and "N passed, N failed" (and ", N skipped"
// when any were), then ends the process: status 0 when no step failed.
export function finish(suite, out) {
  const skipped = results.filter(r => r.skipped).length;
  const passed = results.filter(r => r.ok).length - skipped;
  const failed = results.length - passed - skipped;
  console.log(`${suite}: shots in ${out}`);
  console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ''}`);
  process.exit(failed === 0 ? 0 : 1);
}
