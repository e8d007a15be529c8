/*
 * Turns a sheet of results into a table ready to print, saves its workbook and asks whether to
 * print it. What differs between the three tables sits in constant parameter sets; the layout,
 * saving and asking code is shared and branches on their values. The layout changes the sheet in
 * memory, so it has to run before the save, and the save before the question, whose text names the
 * saved file. Shop name, root path, clock, printer and dialogs all come from StepEnv.
 */
#include "print_table.h"

#include <algorithm>
#include <cstdio>

#include "steps/common/message_lines.h"
#include "steps/common/workbook_file.h"

namespace steps {
namespace {

constexpr sheet::Rgb kTitleGrey = sheet::Rgb::from_excel(13421772);  // RGB(204,204,204)
constexpr sheet::Rgb kBand{173, 216, 230};
constexpr sheet::Rgb kNegative{255, 255, 0};
constexpr int kItemCodeCol = 4;  // 货号 is column D in all three tables

// Excel footer codes: &"font,style" switches the font for the text after it, &P gives the page
// number and &N the number of pages.
constexpr const char* kLeftFooter = "&\"宋体,常规\"复查人:";
constexpr const char* kCenterFooter =
    "&\"宋体,常规\"第&\"Arial,常规\" &P &\"宋体,常规\"页共&\"Arial,常规\"&N&\"宋体,常规\"页";
constexpr const char* kRightFooterLead = "&\"宋体,常规\"日期:";

std::string initial_recheck_question(const Workspace& ws) {
    return message_lines({"处理完成！文件已保存至：", ws.in_results(names::初盘复查打印表), "", "货号已导出至：",
                          ws.in_results(names::复盘单导入做单货号), "", "是否立即打印？"});
}

std::string recount_question(const Workspace& ws) {
    return message_lines({"复盘差异处理完成！文件已保存至：", ws.in_results(names::复盘异常打印表), "", "是否立即打印？"});
}

std::string self_check_question(const Workspace& ws) {
    return message_lines({"处理完成！", "文件已保存至：", ws.in_results(names::自查打印表), "", "是否立即打印？"});
}

std::string minute_text(const LocalTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buf;
}

void set_borders(sheet::Style& st) {
    st.left.style = st.right.style = st.top.style = st.bottom.style = sheet::LineStyle::Thin;
}

// A value "reads as a number" as the highlight rule takes it: a number, a text that converts to
// one, or an empty cell (0).
std::optional<double> reads_as_number(const sheet::Value& v) { return sheet::number_of(v); }

// An item code stored as a number (an export's, or a text that a re-save turned into one) becomes
// the text of its digits: a number wider than its column shows as 1.23457E+12 under General and as
// #### under "0", and never wraps, where a text shows in full over two lines. The steps have
// already looked the codes up and sorted by them; this is how the table shows them.
void codes_as_texts(sheet::Sheet& sheet, int first, int last) {
    // Codes that are already text, and empty cells, stay as they are. The new text is complete
    // before set_value replaces the cell it was made from.
    for (int r = first; r <= last; ++r)
        if (const sheet::Value& code = sheet.value(r, kItemCodeCol); code.is_number())
            sheet.set_value(r, kItemCodeCol, sheet::Value(sheet::text_of(code)));
}

// One line of the title's font: what the merged title needs, since fitting skips merged cells.
double line_height(double font_size) { return font_size * sheet::kDefaultRowHeight / 11.0; }

void apply_page_setup(sheet::Sheet& sheet, const 打印表参数& params, int last, const LocalTime& now) {
    sheet::PageSetup& ps = sheet.page_setup();
    // Title and header rows repeat at the top of each printed page.
    ps.print_title_rows = sheet::RowSpan{1, 2};
    ps.footer_left = kLeftFooter;
    ps.footer_center = kCenterFooter;
    ps.footer_right = std::string(kRightFooterLead) + date_text(now);
    ps.orientation = sheet::Orientation::Portrait;
    ps.fit_to_page = true;
    ps.fit_wide = 1;
    // 0 leaves the height free: the table is scaled to one page wide and runs over as many pages
    // as its rows need.
    ps.fit_tall = 0;
    ps.left = ps.right = ps.top = 0.2;
    ps.bottom = 0.59;
    ps.footer = 0.4;
    ps.center_horizontally = true;
    ps.paper_size = 9;
    if (params.print_area_last_col > 0) ps.print_area = sheet::CellRange{1, 1, last, params.print_area_last_col};
}

}  // namespace

// last_col 0 makes the layout measure the width from the header row, while banding still stops at
// column 12. print_area_last_col 0 sets no print area.
const 打印表参数 kInitialRecheckTable{
    .output_name = names::初盘复查打印表,
    .last_col = 0,
    .title_suffix = " 生成盘点表（初盘）复查表",
    .title_font_size = 16,
    .title_fill = kTitleGrey,
    .title_row_height = 30,
    .header_fill = {255, 165, 0},
    .banded_last_col = 12,
    .clear_even_rows = true,
    .highlight_col = 9,
    .clear_highlight = true,
    .border_title_row = false,
    .widths = {5, 10, 12.3, 15, 22, 5, 8, 8, 8, 8, 12, 22},
    .amount_col = 0,
    .fit_every_row = false,
    .print_area_last_col = 0,
    .preview = false,
    .question = initial_recheck_question,
};

const 打印表参数 kRecountDifferenceTable{
    .output_name = names::复盘异常打印表,
    .last_col = 13,
    .title_suffix = " 复盘后与（初盘）数量有差异-打印复查表",
    .title_font_size = 16,
    .title_fill = kTitleGrey,
    .title_row_height = 30,
    .header_fill = {255, 165, 0},
    .banded_last_col = 13,
    .clear_even_rows = true,
    .highlight_col = 10,
    .clear_highlight = true,
    .border_title_row = true,
    .widths = {5, 10, 12.3, 12.3, 20, 5, 8, 8, 8, 12, 8, 12, 22},
    .amount_col = 0,
    .fit_every_row = false,
    .print_area_last_col = 13,
    .preview = true,
    .question = recount_question,
};

// With no title_fill the title keeps the fill it has, and with no title_row_height its height is
// worked out from the font. Even rows and non-negative highlight cells also keep their fills.
const 打印表参数 kSelfCheckTable{
    .output_name = names::自查打印表,
    .last_col = 11,
    .title_suffix = " 盘点结束店铺自查提供打印表",
    .title_font_size = 18,
    .title_fill = std::nullopt,
    .title_row_height = std::nullopt,
    .header_fill = {255, 153, 0},
    .banded_last_col = 11,
    .clear_even_rows = false,
    .highlight_col = 8,
    .clear_highlight = false,
    .border_title_row = false,
    .widths = {5, 10, 12.3, 14.5, 20, 11, 7, 7, 7, 10, 20},
    .amount_col = 6,
    .fit_every_row = true,
    .print_area_last_col = 11,
    .preview = true,
    .question = self_check_question,
};

// Saving, printing and opening all take the path from here, so they agree on the file.
std::string output_path(const StepEnv& env, const 打印表参数& params) {
    return Workspace(env.context.盘点根路径).in_results(params.output_name);
}

// Expects the header in row 1 and data from row 2; the inserted title row moves them to 2 and 3.
// Run it once per sheet, as each call inserts another row. last_row is asked after the insertion,
// so its answer must count the title: a header and five data rows give 7.
void 打印表排版(const StepEnv& env, sheet::Sheet& sheet, const 打印表参数& params, const LastRowRule& last_row) {
    // Read once, so that the title and the footer carry the same date even around midnight.
    const LocalTime now = env.clock();
    sheet.insert_rows(1, 1);
    const int last_col = params.last_col > 0 ? params.last_col : std::max(1, sheet.last_col_in(2));
    // At least the header row: without data the loops from row 3 do nothing and the header is
    // still formatted.
    const int last = std::max(2, last_row(sheet));
    codes_as_texts(sheet, 3, last);

    // Title row.
    sheet.merge({1, 1, 1, last_col});
    sheet.set_value(1, 1, env.context.当前门店名 + " " + minute_text(now) + params.title_suffix);
    sheet.format({1, 1, 1, last_col}, [&](sheet::Style& st) {
        st.halign = sheet::HAlign::Center;
        st.valign = sheet::VAlign::Center;
        st.font.bold = true;
        st.font.size = params.title_font_size;
        if (params.title_fill) st.fill = params.title_fill;
        if (params.border_title_row) set_borders(st);
    });

    sheet.format({2, 1, 2, last_col}, [&](sheet::Style& st) {
        st.font.bold = true;
        st.fill = params.header_fill;
    });

    // Data rows 3, 5, 7 get the band; rows 4, 6, 8 lose their fill or keep it, as clear_even_rows
    // says.
    for (int r = 3; r <= last; ++r) {
        if (r % 2 == 1)
            sheet.format({r, 1, r, params.banded_last_col}, [](sheet::Style& st) { st.fill = kBand; });
        else if (params.clear_even_rows)
            sheet.format({r, 1, r, params.banded_last_col}, [](sheet::Style& st) { st.fill.reset(); });
    }
    // Must follow the banding, which would paint over the yellow. With clear_highlight, -2 in row
    // 3 turns yellow, 0 or an empty cell loses its band, and text that is no number keeps it.
    for (int r = 3; r <= last; ++r) {
        const auto n = reads_as_number(sheet.value(r, params.highlight_col));
        if (!n) continue;
        if (*n < 0)
            sheet.format({r, params.highlight_col, r, params.highlight_col}, [](sheet::Style& st) { st.fill = kNegative; });
        else if (params.clear_highlight)
            sheet.format({r, params.highlight_col, r, params.highlight_col}, [](sheet::Style& st) { st.fill.reset(); });
    }

    // Starts at row 2 so that the title keeps its own font size. Bold is not touched, so the
    // header stays bold.
    sheet.format({2, 1, last, last_col}, [](sheet::Style& st) {
        st.font.name = "宋体";
        st.font.size = 12;
        st.halign = sheet::HAlign::Center;
        st.valign = sheet::VAlign::Center;
        st.wrap = true;
        set_borders(st);
    });

    // Widths come before the row fitting, since wrapped text needs more or fewer lines as its
    // column changes.
    for (std::size_t i = 0; i < params.widths.size(); ++i) sheet.set_column_width(int(i) + 1, params.widths[i]);
    // With no data, last is 2 and a range from row 3 would run backwards.
    if (last >= 3) {
        if (params.amount_col > 0)
            sheet.format({3, params.amount_col, last, params.amount_col}, [](sheet::Style& st) { st.number_format = "0.00"; });
        sheet.format({3, 7, last, 10}, [](sheet::Style& st) { st.number_format = "General"; });
    }

    // The wider fit also takes in the title row and rows below the last data row, up to
    // row_count().
    if (params.fit_every_row)
        sheet.autofit_rows(1, std::max(last, sheet.row_count()));
    else
        sheet.autofit_rows(2, last);
    if (params.title_row_height) {
        sheet.set_row_height(1, *params.title_row_height);
    } else {
        // Fitted, as the other rows: one line of the title's font.
        sheet::Row& title = sheet.row_for_write(1);
        // Only ever raises the height: at size 18 the title gets at least 18/11 of the default row
        // height, and a taller fitted row stays.
        title.height = std::max(title.height.value_or(0), line_height(params.title_font_size));
        title.custom_height = false;
    }

    apply_page_setup(sheet, params, last, now);
}

void save_print_table(const StepEnv& env, const sheet::Workbook& workbook, const 打印表参数& params) {
    // Written beside the older file and renamed over it: a refused save keeps the older table.
    save_workbook(env.files, workbook, output_path(env, params), sheet::FileFormat::Xls);
}

// Call after save_print_table: the question names the file, and any answer but Yes opens it.
PrintChoice ask_to_print(const StepEnv& env, const sheet::Workbook& workbook, const sheet::Sheet& sheet,
                         const 打印表参数& params) {
    const std::string path = output_path(env, params);
    // Built once from the sheet in memory, not from the saved file, so preview and print get the
    // same printout. The clock is read anew here and can be later than the time in the title.
    const print::Printout printout = printout_of(workbook, sheet, path, env.clock());
    if (params.preview) env.printer.preview(printout);
    const Answer answer =
        env.op.message(params.question(Workspace(env.context.盘点根路径)), Icon::Question, Buttons::YesNo, std::string("完成"));
    if (answer == Answer::Yes) {
        env.printer.print(printout);
        env.op.message("打印任务已发送！", Icon::Information, Buttons::Ok, std::string("打印"));
        return PrintChoice::Printed;
    }
    env.op.open(path);
    env.op.message("文件已打开，请手动操作。", Icon::Information, Buttons::Ok, std::string("完成"));
    return PrintChoice::HandedOver;
}

// If the save throws, nothing is previewed, asked or printed.
PrintChoice 保存并询问打印(const StepEnv& env, const sheet::Workbook& workbook, const sheet::Sheet& sheet,
                           const 打印表参数& params) {
    save_print_table(env, workbook, params);
    return ask_to_print(env, workbook, sheet, params);
}

}  // namespace steps
