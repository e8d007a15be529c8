#pragma once
// Resource and control identifiers, shared by stocktake.rc, the code, and the tests that drive the
// window from outside.
#define IDI_APP 1
#define IDD_INPUT 100
#define IDC_INPUT_PROMPT 101
#define IDC_INPUT_TEXT 102
#define IDC_STEP_BUTTON 200  // + the button's number, 1 to 7
#define IDC_STORE_CHOICE 210
#define IDC_CUSTOM_STORE 211
#define IDC_STATUS_LINE 212
#define IDC_PREVIEW_PAGE_NUMBER 220
#define IDC_PREVIEW_ZOOM 221
#define IDC_PREVIEW_PAGES 222
