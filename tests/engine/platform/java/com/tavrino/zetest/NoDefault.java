package com.tavrino.zetest;

/** A class without a no-argument constructor: instance calls on it cannot be made. */
public class NoDefault {
    public NoDefault(int value) {}
    public void run() {}
}
