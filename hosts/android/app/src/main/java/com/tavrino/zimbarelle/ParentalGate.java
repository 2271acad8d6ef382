package com.tavrino.zimbarelle;

import android.app.Activity;
import android.app.AlertDialog;
import android.text.InputType;
import android.widget.EditText;
import java.util.Random;

/**
 * A question only a grown-up can answer, asked before the game opens an
 * outside page, shares a picture or writes an e-mail: a sum written in words
 * ("what is fourteen plus nine?"), answered in digits. A wrong answer or a
 * dismissed dialog opens nothing; the caller's refusal runs instead (a share
 * reports itself cancelled, so the review never waits). Only one question is
 * open at a time; a guarded call made meanwhile is refused at once.
 *
 * Runs on the UI thread: callers pass the guarded work and its refusal.
 */
final class ParentalGate {
    private static final String[] WORDS = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
        "eighteen", "nineteen"};
    private static final Random RANDOM = new Random();
    private static boolean sAsking;

    private ParentalGate() {}

    /** Runs {@code work} after a right answer, otherwise {@code refused} (may be null). */
    static void ask(final Activity activity, final Runnable work, final Runnable refused) {
        if (sAsking) {
            if (refused != null) {
                refused.run();
            }
            return;
        }
        sAsking = true;
        final int a = 11 + RANDOM.nextInt(9);
        final int b = 3 + RANDOM.nextInt(7);
        final EditText input = new EditText(activity);
        input.setInputType(InputType.TYPE_CLASS_NUMBER);
        final boolean[] passed = {false};
        new AlertDialog.Builder(activity)
                .setTitle("For grown-ups")
                .setMessage("What is " + WORDS[a] + " plus " + WORDS[b] + "? Type the answer in digits.")
                .setView(input)
                .setPositiveButton(android.R.string.ok,
                        (d, w) -> passed[0] = input.getText().toString().trim().equals(Integer.toString(a + b)))
                .setNegativeButton(android.R.string.cancel, null)
                .setOnDismissListener(d -> {
                    sAsking = false;
                    if (passed[0]) {
                        work.run();
                    } else if (refused != null) {
                        refused.run();
                    }
                })
                .show();
    }
}
