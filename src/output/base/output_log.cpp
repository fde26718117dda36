/*
 * Defines the logging category lcOutput, which filter rules address as "pathlab.output".
 */
#include "output/base/output_log.h"

Q_LOGGING_CATEGORY(lcOutput, "pathlab.output")
