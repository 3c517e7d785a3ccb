// A device folder tree of its own for each test: TORVEX_DEVICE_ROOT points
// to a fresh temporary folder holding "My Documents", and helpers build
// folders, files and links in it by their desktop paths.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

namespace torvex::testing {

class DeviceFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Desktop path of a path relative to the device root ("My Documents/a.gam").
    QString desktopPath(const QString& relative) const;
    void makeFolder(const QString& relative) const;
    void writeFile(const QString& relative, const std::string& contents) const;
    std::string contentsOf(const QString& relative) const;
    bool fileExists(const QString& relative) const;
    // A symbolic link at `relative` pointing to `target` (a desktop path).
    void makeLink(const QString& relative, const QString& target) const;

    std::unique_ptr<QTemporaryDir> root;
};

}  // namespace torvex::testing
