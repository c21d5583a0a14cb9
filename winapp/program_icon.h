// The resource number of the program's icon (kelvoru.rc), which Explorer and the form's title
// bar show.
#pragma once

#define program_icon 1
