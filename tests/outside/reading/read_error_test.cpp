// The one wording of a reader's fault, and what a library lets escape from a reader.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "outside/reading/read_error.h"

namespace {

using reading::Fault;
using reading::ReadError;
namespace n = sheet::error_number;

// Each case throws through reading::fail and compares the finished message. An empty place leaves
// out the brackets and an empty reason leaves out the colon, so Damaged with neither is just
// 工作簿文件已损坏.
TEST(ReadError, IsTheStaffsWorkbookErrorWithItsPlaceAndReason) {
    struct Case {
        Fault fault;
        const char* where;
        const char* why;
        int number;
        const char* description;
    } cases[] = {
        {Fault::NotAWorkbook, "", "文件为空", n::kNotAWorkbook, "文件不是可识别的工作簿：文件为空"},
        {Fault::Damaged, "xl/workbook.xml", "不是工作簿部件", n::kDamaged, "工作簿文件已损坏（xl/workbook.xml）：不是工作簿部件"},
        {Fault::Damaged, "", "扇区链循环", n::kDamaged, "工作簿文件已损坏：扇区链循环"},
        {Fault::Damaged, "", "", n::kDamaged, "工作簿文件已损坏"},
        {Fault::PasswordProtected, "", "", n::kPasswordProtected, "工作簿受密码保护，无法打开"},
        {Fault::TooLarge, "网页表格第 3 行", "列数超过 16384", n::kTooLarge,
         "工作簿超出可处理的大小（网页表格第 3 行）：列数超过 16384"},
    };
    for (const Case& c : cases) {
        try {
            // The catch names the base class on purpose: code that knows only sheet::WorkbookError
            // still receives the fault, and the cast then shows that the object is a ReadError
            // with its parts intact.
            reading::fail(c.fault, c.where, c.why);
        } catch (const sheet::WorkbookError& caught) {
            const auto* e = dynamic_cast<const ReadError*>(&caught);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->fault(), c.fault);
            EXPECT_EQ(e->where(), c.where);
            EXPECT_EQ(e->why(), c.why);
            EXPECT_EQ(e->number(), c.number);
            EXPECT_EQ(e->description(), c.description);
        }
    }
}

// Runs a reader inside with_read_errors and hands back the ReadError that comes out, so a test can
// look at its parts. Any other exception type passes through and fails the calling test.
ReadError escaped(const std::function<void()>& reader) {
    try {
        reading::with_read_errors(reader);
    } catch (const ReadError& e) {
        return e;
    }
    // Reached only when the reader threw nothing. The failure is recorded first; the value after
    // it merely satisfies the return type.
    ADD_FAILURE() << "nothing thrown";
    return ReadError(Fault::Damaged, "", "");
}

TEST(ReadError, WhatALibraryLetsEscapeBecomesAFaultInTheStaffsWords) {
    ReadError memory = escaped([] { throw std::bad_alloc(); });
    EXPECT_EQ(memory.fault(), Fault::TooLarge);
    EXPECT_EQ(memory.description(), "工作簿超出可处理的大小：内存不足");

    // The library's own wording is dropped: the description ends after the general sentence,
    // without the range-check text.
    ReadError library = escaped([] { throw std::out_of_range("vector::_M_range_check: __n (which is 7)"); });
    EXPECT_EQ(library.fault(), Fault::Damaged);
    EXPECT_EQ(library.description(), "工作簿文件已损坏");

    // A ReadError raised by the reader itself keeps its place instead of being replaced by a bare
    // Damaged.
    ReadError own = escaped([] { reading::damaged("xl/styles.xml", "XML 中没有内容"); });
    EXPECT_EQ(own.where(), "xl/styles.xml");
}

}  // namespace
