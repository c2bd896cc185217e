/*
 * Shared support for engine tests: a fixture that builds an engine with a driver, and a component
 * that writes each lifecycle callback it receives into a journal. Tests can then compare the order
 * of callbacks as one string.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/test_driver.h"

// Records lifecycle callbacks into a shared journal as "<name>.<Hook>".
struct Journal {
    std::vector<std::string> lines;
    std::string Joined() const {
        std::string s;
        // Puts a space between entries but not before the first.
        for (auto& l : lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

// A fresh headless engine per test, with log echo off.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<platform::Engine>(o);
        driver = std::make_unique<platform::TestDriver>(*engine);
    }
    void TearDown() override {
        // The driver was built on a reference to the engine, so it goes first.
        driver.reset();
        // Must happen here and not be left to the member destructors: j is declared last and would
        // be destroyed before the engine writes its quit entries.
        engine.reset();
    }
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::TestDriver> driver;
    Journal j;  // outlives the engine, which reports quit to recorders on teardown
};

class Recorder : public platform::Component {
  public:
    Recorder() = default;
    Recorder(Journal* j, std::string id, int order = 0)
        : journal(j), id(std::move(id)), order(order) {}
    int ExecutionOrder() const override { return order; }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        if (logUpdates) Log("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Log("LateUpdate");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }
    void Log(const char* hook) {
        // A default-constructed recorder has no journal and records nothing.
        if (journal) journal->lines.push_back(id + "." + hook);
    }
    Journal* journal = nullptr;
    std::string id;
    int order = 0;
    // Off by default, so entries repeated each frame don't crowd out the others.
    bool logUpdates = false;
};
