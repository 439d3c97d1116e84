"""Stand-in for the driving Python package of the system.

Holds what the compiled core expects of its driving package: the run-options
object (options.Options), the message log (messages.MessageLog), the command
objects and their catalogue (syntax, catalogue) and the user commands
(commands.DEBUT, commands.POURSUITE, commands.FIN, commands.ECRIRE_CATA). Registration with the compiled core:
registration.register(options, log).
"""
