// "Finish" on the finish page: the installation run and the page that reports its result.
#pragma once

void finishInstallation();
